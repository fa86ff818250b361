#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <vector>

#include "list/rename_list.h"
#include "session/batch_board.h"
#include "session/rename_session.h"
#include "ui/cell_tooltip.h"

namespace tolvane {

// The colours of the list's marks: a failure, a row done or out of date, a
// success.
struct MarkColours {
  QColor failure;
  QColor done;
  QColor success;
};

// Marks that stand out from ground by at least 4.5:1: dark ones on a light
// ground, light ones on a dark ground.
[[nodiscard]] MarkColours MarkColoursOn(const QColor& ground);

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
  // A pass wrote every NewName anew, in the style now chosen: one
  // notification for the column's names, marks and tooltips together.
  void NewNamesWritten();
  void AllCellsChanged();

  // Names cut short by their column show whole as the tooltip of their cell
  // (Original and New); fits says what is cut.
  void ShowCutTextAsTooltip(CellTextFits fits) { textFits_ = std::move(fits); }
  // The forecast may have changed: a row the next batch will fail shows its
  // NewName in red, with the cause as its tooltip; a row an earlier batch
  // renamed shows it muted, as done.
  void ForecastChanged();

  // While a batch runs on another thread (board set) the model reads only
  // what the batch leaves alone: the names, and each Result as board knows
  // it; no forecast, so a failing row shows no mark meanwhile. nullptr goes
  // back to the session, which the window then tells what changed.
  void ShowBatch(const BatchBoard* board);
  // Rows first to last - 1 have new Results on the board.
  void BatchRowsDone(int first, int last);

  // While an undo runs: row's entry went back, so its Result no longer
  // says the batch renamed it. EndUndo forgets every such row (the session,
  // committed by then, tells the rest).
  void ShowTakenBack(int row);
  void EndUndo() { takenBack_.clear(); }

  // The list's ground, which the marks' colours are chosen against.
  void SetGround(const QColor& ground);

  // Why NewName no longer shows what the sequence rule would write now: the
  // proposals of a style other than the one now chosen, or numbers given
  // before the rows were moved. Stale names show muted, with a hint, until
  // the next pass writes them anew.
  enum class Staleness : std::uint8_t { None, Style, Order };
  void SetStale(Staleness stale);
  [[nodiscard]] Staleness Stale() const { return stale_; }

 private:
  [[nodiscard]] int RowCount() const { return session_.List().RowCount(); }

  [[nodiscard]] QVariant NewNameTooltip(const QModelIndex& index, const QVariant& cut) const;
  // What the row's Result shows: the session's outcome, or the board's
  // while a batch runs.
  [[nodiscard]] RowOutcome OutcomeOf(int row) const;

  RenameSession& session_;
  CellTextFits textFits_;
  MarkColours marks_;
  Staleness stale_ = Staleness::None;
  const BatchBoard* batch_ = nullptr;
  std::vector<bool> takenBack_;  // by row, while an undo runs
};

}  // namespace tolvane
