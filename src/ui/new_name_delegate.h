#pragma once

#include <QStyledItemDelegate>

namespace tolvane {

// Draws NewName cells as usual, and in an empty one a grey placeholder,
// "（无新名）": a row no rule has named yet would fail, and an empty cell
// looks like nothing at all. Only drawn: the cell's text stays empty.
class NewNameDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static const QString kPlaceholder;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tolvane
