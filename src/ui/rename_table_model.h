#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "exec/forecast.h"
#include "list/rename_list.h"
#include "ui/cell_tooltip.h"

namespace tolvane {

// A thin view of the RenameList: the list stays the one store of the rows,
// and the window tells the model what changed after each core operation.
class RenameTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RenameTableModel(RenameList& list, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Wrap an operation that replaces or removes rows.
  void BeginRowsReplaced() { beginResetModel(); }
  void EndRowsReplaced() { endResetModel(); }

  // One notification for a whole column, or for every cell.
  void ColumnChanged(Column column);
  void AllCellsChanged();

  // Names cut short by their column show whole as the tooltip of their cell
  // (Original and New); fits says what is cut.
  void ShowCutTextAsTooltip(CellTextFits fits) { textFits_ = std::move(fits); }
  // What the next batch will do with each row, in row order: a row that
  // will fail shows its NewName in red, with the cause as its tooltip.
  void SetForecasts(std::vector<RowForecast> forecasts);

 private:
  [[nodiscard]] const RowForecast* ForecastOf(int row) const;

  RenameList& list_;
  CellTextFits textFits_;
  std::vector<RowForecast> forecasts_;
};

}  // namespace tolvane
