// The six buttons beside the list. The selection lives in the view; the
// session gets it as a list of rows. A move is shown as a move, so the
// view's persistent indexes (its current row among them) follow the rows;
// the selection itself is taken off before and put on the moved rows after,
// one range per run, as a selection model would follow 50,000 selected rows
// one persistent index at a time.
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

#include "ui/main_window.h"
#include "ui/rename_table_model.h"

namespace tolvane {

// Whole runs of rows (ascending) as one range each.
QItemSelection MainWindow::RowRanges(const std::vector<int>& rows) const {
  QItemSelection ranges;
  const int lastColumn = kColumnCount - 1;
  for (std::size_t k = 0; k < rows.size();) {
    std::size_t end = k;
    while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) ++end;
    ranges.append(
        QItemSelectionRange(model_->index(rows[k], 0), model_->index(rows[end], lastColumn)));
    k = end + 1;
  }
  return ranges;
}

std::vector<int> MainWindow::SelectedRows() const {
  std::vector<int> rows;
  const QItemSelection selection = listView_->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection)
    for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void MainWindow::RunMove(RowMove move) {
  const std::vector<int> selected = SelectedRows();
  // The moves keep the selected rows in their order, so the current row is
  // found again by its rank among them.
  const QModelIndex current = listView_->currentIndex();
  const auto currentAt = std::lower_bound(selected.begin(), selected.end(), current.row());
  const bool currentSelected =
      current.isValid() && currentAt != selected.end() && *currentAt == current.row();
  const int currentRank = currentSelected ? static_cast<int>(currentAt - selected.begin()) : 0;
  if (selected.empty()) return;
  QItemSelectionModel* selection = listView_->selectionModel();
  selection->clearSelection();
  model_->BeginRowsMoved();
  const MoveOutcome outcome = session_.Move(move, selected);
  model_->EndRowsMoved(outcome.newRowOf);
  // Numbers follow the rows' order: once rows move, the numbers they hold
  // are out of order until the next pass writes them anew.
  if (outcome.moved && sequenceModeRadio_->isChecked() &&
      model_->Stale() == RenameTableModel::Staleness::None &&
      session_.RowsWithoutNewName() < session_.List().RowCount())
    model_->SetStale(RenameTableModel::Staleness::Order);
  if (outcome.moved) ShowForecast();
  selection->select(RowRanges(outcome.selected), QItemSelectionModel::ClearAndSelect);
  FollowMovedRows(outcome, currentRank);
  listView_->setFocus(Qt::OtherFocusReason);
}

// The current index goes with the moved rows, and they are scrolled into
// view: as many as fit, the current one always.
void MainWindow::FollowMovedRows(const MoveOutcome& outcome, int currentRank) {
  const std::vector<int>& rows = outcome.selected;
  const int first = rows.front();
  const int last = rows.back();
  const int currentRow = rows[static_cast<std::size_t>(currentRank)];
  const int column = std::max(listView_->currentIndex().column(), 0);
  listView_->selectionModel()->setCurrentIndex(model_->index(currentRow, column),
                                               QItemSelectionModel::NoUpdate);
  listView_->scrollTo(model_->index(last, column));
  listView_->scrollTo(model_->index(first, column));
  listView_->scrollTo(model_->index(currentRow, column));
}

void MainWindow::OnRemoveSelectedClicked() {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) return;
  model_->BeginRowsReplaced();
  session_.Remove(selected);
  model_->EndRowsReplaced();
  ShowForecast();
}

void MainWindow::OnClearClicked() {
  model_->BeginRowsReplaced();
  session_.Clear();
  model_->EndRowsReplaced();
  ShowForecast();
}

}  // namespace tolvane
