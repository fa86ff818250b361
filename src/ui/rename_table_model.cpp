#include "ui/rename_table_model.h"

#include "platform/qt_text.h"

namespace tolvane {

RenameTableModel::RenameTableModel(RenameList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int RenameTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.RowCount();
}

int RenameTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant RenameTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::DisplayRole) return ToQString(list_.CellText(index.row(), index.column()));
  if (role == Qt::ToolTipRole && index.column() != Result)
    return CutTextTooltip(textFits_, index, ToQString(list_.CellText(index.row(), index.column())));
  if (role == Qt::TextAlignmentRole) {
    switch (index.column()) {
      case New:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      case Result:
        return QVariant::fromValue(Qt::AlignCenter);
      default:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant RenameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Original:
      return QStringLiteral("原名");
    case New:
      return QStringLiteral("新名");
    case Result:
      return QStringLiteral("结果");
    default:
      return {};
  }
}

Qt::ItemFlags RenameTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RenameTableModel::ColumnChanged(Column column) {
  if (list_.RowCount() == 0) return;
  emit dataChanged(index(0, column), index(list_.RowCount() - 1, column), {Qt::DisplayRole});
}

void RenameTableModel::AllCellsChanged() {
  if (list_.RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(list_.RowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

}  // namespace tolvane
