#include "ui/rename_table_model.h"

#include <QColor>

#include "platform/qt/qt_text.h"

namespace tolvane {
namespace {

// Why a row will fail, as its NewName cell's tooltip says it.
QString CauseOf(const RowForecast& forecast) {
  switch (forecast.verdict) {
    case ForecastVerdict::Succeeds:
      return {};
    case ForecastVerdict::AlreadyRenamed:
      return QStringLiteral("已在上次执行中重命名");
    case ForecastVerdict::InvalidName:
      return QStringLiteral("名称无效");
    case ForecastVerdict::NameTooLong:
      return QStringLiteral("名称过长");
    case ForecastVerdict::SourceMissing:
      return QStringLiteral("原名已不存在");
    case ForecastVerdict::TargetExists:
      return QStringLiteral("目标已存在");
    case ForecastVerdict::TakenByEarlierRow:
      return QStringLiteral("与第 %1 行的新名相同").arg(forecast.earlierRow + 1);
  }
  return {};
}

}  // namespace

RenameTableModel::RenameTableModel(RenameSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

int RenameTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int RenameTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant RenameTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const RenameList& list = session_.List();
  const auto column = static_cast<Column>(index.column());
  if (role == Qt::DisplayRole) return ToQString(list.CellText(index.row(), column));
  if (role == Qt::ToolTipRole && column != Column::Result) {
    const QVariant cut =
        CutTextTooltip(textFits_, index, ToQString(list.CellText(index.row(), column)));
    if (column != Column::New) return cut;
    const RowForecast& forecast = session_.ForecastOf(index.row());
    if (!forecast.Fails()) return cut;
    // The cause first; a name cut short by its column follows it whole.
    return cut.isValid() ? CauseOf(forecast) + QLatin1Char('\n') + cut.toString()
                         : QVariant(CauseOf(forecast));
  }
  if (role == Qt::ForegroundRole && column == Column::New) {
    if (!session_.ForecastOf(index.row()).Fails()) return {};
    return QColor(Qt::red);
  }
  if (role == Qt::TextAlignmentRole) {
    switch (index.column()) {
      case ColumnIndex(Column::New):
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      case ColumnIndex(Column::Result):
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
    case ColumnIndex(Column::Original):
      return QStringLiteral("原名");
    case ColumnIndex(Column::New):
      return QStringLiteral("新名");
    case ColumnIndex(Column::Result):
      return QStringLiteral("结果");
    default:
      return {};
  }
}

Qt::ItemFlags RenameTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RenameTableModel::EndRowsMoved(const std::vector<int>& newRowOf) {
  if (!newRowOf.empty()) {
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
      to.append(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    }
    changePersistentIndexList(from, to);
  }
  emit layoutChanged({}, VerticalSortHint);
}

void RenameTableModel::ColumnChanged(Column column) {
  if (RowCount() == 0) return;
  emit dataChanged(index(0, ColumnIndex(column)), index(RowCount() - 1, ColumnIndex(column)),
                   {Qt::DisplayRole});
}

void RenameTableModel::ForecastChanged() {
  if (RowCount() == 0) return;
  emit dataChanged(index(0, ColumnIndex(Column::New)),
                   index(RowCount() - 1, ColumnIndex(Column::New)),
                   {Qt::ForegroundRole, Qt::ToolTipRole});
}

void RenameTableModel::AllCellsChanged() {
  if (RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(RowCount() - 1, kColumnCount - 1), {Qt::DisplayRole});
}

}  // namespace tolvane
