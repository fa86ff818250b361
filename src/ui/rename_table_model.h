#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "list/rename_list.h"
#include "session/rename_session.h"
#include "ui/cell_tooltip.h"

namespace tolvane {

// A thin view of the session's rows: each cell's text, mark and tooltip are
// asked of the session when the view needs them, and the window tells the
// model what changed after each operation.
class RenameTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit RenameTableModel(RenameSession& session, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Wrap an operation that replaces or removes rows.
  void BeginRowsReplaced() { beginResetModel(); }
  void EndRowsReplaced() { endResetModel(); }

  // Wrap a move of rows: the view's persistent indexes (the selection, the
  // current row) follow each row's pair to newRowOf[row]; an empty
  // newRowOf moved nothing.
  void BeginRowsMoved() { emit layoutAboutToBeChanged({}, VerticalSortHint); }
  void EndRowsMoved(const std::vector<int>& newRowOf);

  // One notification for a whole column, or for every cell.
  void ColumnChanged(Column column);
  void AllCellsChanged();

  // Names cut short by their column show whole as the tooltip of their cell
  // (Original and New); fits says what is cut.
  void ShowCutTextAsTooltip(CellTextFits fits) { textFits_ = std::move(fits); }
  // The forecast may have changed: a row the next batch will fail shows its
  // NewName in red, with the cause as its tooltip.
  void ForecastChanged();

 private:
  [[nodiscard]] int RowCount() const { return session_.List().RowCount(); }

  RenameSession& session_;
  CellTextFits textFits_;
};

}  // namespace tolvane
