#include "ui/cell_tooltip.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace tolvane {

CellTextFits MakeCellTextFits(const QTableView* view) {
  return [view = QPointer<const QTableView>(view)](const QModelIndex& index, const QString& text) {
    if (view == nullptr || text.isEmpty()) return true;
    // What the delegate asks for to draw the text unelided, against the
    // width the cell has (the column less the grid line).
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const QSize wanted = view->itemDelegateForIndex(index)->sizeHint(option, index);
    return wanted.width() <= view->visualRect(index).width();
  };
}

QVariant CutTextTooltip(const CellTextFits& fits, const QModelIndex& index, const QString& text) {
  if (!fits || fits(index, text)) return {};
  return text;
}

}  // namespace tolvane
