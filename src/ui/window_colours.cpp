// Colours that follow the desktop's palette, light or dark.
#include <QEvent>
#include <QTableView>

#include "ui/main_window.h"
#include "ui/rename_table_model.h"

namespace tolvane {

// The selection shows only while the list has the focus: without it, a
// selected row is drawn in the list's own colours, whatever the palette.
void MainWindow::ApplyListColours() {
  QPalette colours = listView_->palette();
  const QPalette inherited = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   inherited.color(QPalette::Inactive, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   inherited.color(QPalette::Inactive, QPalette::Text));
  listView_->setPalette(colours);
  model_->SetGround(colours.color(QPalette::Active, QPalette::Base));
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && listView_ != nullptr) ApplyListColours();
  QWidget::changeEvent(event);
}

}  // namespace tolvane
