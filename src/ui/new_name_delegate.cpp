#include "ui/new_name_delegate.h"

#include <QPainter>

namespace tolvane {

const QString NewNameDelegate::kPlaceholder = QStringLiteral("（无新名）");

void NewNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!index.data(Qt::DisplayRole).toString().isEmpty()) return;
  painter->save();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->setPen(
      option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
  painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                    kPlaceholder);
  painter->restore();
}

}  // namespace tolvane
