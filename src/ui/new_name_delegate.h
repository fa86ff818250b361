#pragma once

#include <QStyledItemDelegate>

namespace tolvane {

// Draws every cell as usual, but a selected cell keeps its mark: the style
// draws a selected cell's text in the palette's HighlightedText, which
// would turn a failure red, a success green or a done grey into plain
// text, with the focus in the list or elsewhere.
class MarkedCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Draws NewName cells as the list's cells, and in an empty one a
// placeholder, "（无新名）", in the cell's mark (else the palette's
// placeholder colour), selected or not: a row no rule has named yet is not
// renamed, and an empty cell looks like nothing at all. Only drawn: the
// cell's text stays empty.
class NewNameDelegate final : public MarkedCellDelegate {
  Q_OBJECT

 public:
  using MarkedCellDelegate::MarkedCellDelegate;

  static const QString kPlaceholder;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tolvane
