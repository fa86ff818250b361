#include "ui/rename_list_view.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tolvane {

void RenameListView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (!hasFocus() || (model() != nullptr && model()->rowCount() > 0)) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
  option.backgroundColor = palette().color(QPalette::Base);
  // As the styles do for a focused row: keyboard focus shows, a click's may not.
  option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace tolvane
