/*
 * Paints the list's cells so that the model's foreground mark survives selection. Base painting
 * calls initStyleOption, which copies the mark into the highlighted-text brush;
 * NewNameDelegate::paint runs that first, then adds its placeholder where the display text is
 * empty. Neither class keeps state between cells.
 */
#include "ui/new_name_delegate.h"

#include <QPainter>

namespace tolvane {

void MarkedCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QVariant mark = index.data(Qt::ForegroundRole);
  // A QColor converts to a brush; a cell without a mark keeps the palette's usual highlighted
  // text.
  if (mark.canConvert<QBrush>())
    option->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(mark));
}

const QString NewNameDelegate::kPlaceholder = QStringLiteral("（无新名）");

void NewNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // Painted first, or the cell's background and selection would cover the placeholder.
  MarkedCellDelegate::paint(painter, option, index);
  if (!index.data(Qt::DisplayRole).toString().isEmpty()) return;
  painter->save();
  const QVariant mark = index.data(Qt::ForegroundRole);
  painter->setPen(mark.canConvert<QColor>() ? qvariant_cast<QColor>(mark)
                                            : option.palette.color(QPalette::PlaceholderText));
  painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                    kPlaceholder);
  painter->restore();
}

}  // namespace tolvane
