#include "ui/rename_table_model.h"

#include <QColor>

#include "platform/qt/qt_text.h"

namespace tolvane {
namespace {

// Why a row will fail, as its NewName cell's tooltip says it.
QString CauseOf(const RowForecast& forecast) {
  switch (forecast.forecast) {
    case Forecast::Succeeds:
      return {};
    case Forecast::AlreadyRenamed:
      return QStringLiteral("已在上次执行中重命名");
    case Forecast::InvalidName:
      return QStringLiteral("名称无效");
    case Forecast::NameTooLong:
      return QStringLiteral("名称过长");
    case Forecast::SourceMissing:
      return QStringLiteral("原名已不存在");
    case Forecast::TargetExists:
      return QStringLiteral("目标已存在");
    case Forecast::TakenByEarlierRow:
      return QStringLiteral("与第 %1 行的新名相同").arg(forecast.earlierRow + 1);
  }
  return {};
}

}  // namespace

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
  if (role == Qt::ToolTipRole && index.column() != Result) {
    const QVariant cut =
        CutTextTooltip(textFits_, index, ToQString(list_.CellText(index.row(), index.column())));
    const RowForecast* forecast = index.column() == New ? ForecastOf(index.row()) : nullptr;
    if (forecast == nullptr || !forecast->Fails()) return cut;
    // The cause first; a name cut short by its column follows it whole.
    return cut.isValid() ? CauseOf(*forecast) + QLatin1Char('\n') + cut.toString()
                         : QVariant(CauseOf(*forecast));
  }
  if (role == Qt::ForegroundRole && index.column() == New) {
    const RowForecast* forecast = ForecastOf(index.row());
    if (forecast == nullptr || !forecast->Fails()) return {};
    return QColor(Qt::red);
  }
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

void RenameTableModel::SetForecasts(std::vector<RowForecast> forecasts) {
  forecasts_ = std::move(forecasts);
  if (list_.RowCount() == 0) return;
  emit dataChanged(index(0, New), index(list_.RowCount() - 1, New),
                   {Qt::ForegroundRole, Qt::ToolTipRole});
}

const RowForecast* RenameTableModel::ForecastOf(int row) const {
  // A forecast always covers the rows as they are; a shorter one belongs to
  // rows that have since gone and marks nothing.
  if (forecasts_.size() != static_cast<std::size_t>(list_.RowCount())) return nullptr;
  return &forecasts_[static_cast<std::size_t>(row)];
}

void RenameTableModel::AllCellsChanged() {
  if (list_.RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(list_.RowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

}  // namespace tolvane
