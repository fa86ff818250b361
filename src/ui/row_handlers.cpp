// The six buttons beside the list. The selection lives in the view; the
// session gets it as a list of rows, and a move is shown as a move, so the
// view's selection and current row follow the rows by themselves.
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "ui/main_window.h"
#include "ui/rename_table_model.h"

namespace tolvane {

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
  model_->BeginRowsMoved();
  const MoveOutcome outcome = session_.Move(move, selected);
  model_->EndRowsMoved(outcome.newRowOf);
  if (!outcome.focusList) return;
  if (outcome.moved) ShowForecast();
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
