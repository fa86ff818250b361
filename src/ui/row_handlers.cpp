// The six buttons beside the list. The view's selection is copied into the
// list's flags before a move and shown again after it.
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "list/moves.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"

namespace tolvane {

void MainWindow::CopySelectionToList() {
  auto& rows = list_.Rows();
  for (RenameRow& row : rows) row.selected = false;
  const QItemSelection selection = renameList_->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection)
    for (int r = range.top(); r <= range.bottom(); ++r)
      if (r >= 0 && r < list_.RowCount()) rows[static_cast<std::size_t>(r)].selected = true;
}

void MainWindow::ShowListSelection() {
  // Whole runs of selected rows become one range each, so a selection of
  // 50,000 rows costs little to show.
  QItemSelection selection;
  const auto& rows = list_.Rows();
  const int count = list_.RowCount();
  const int lastColumn = ColumnCount - 1;
  for (int r = 0; r < count;) {
    if (!rows[static_cast<std::size_t>(r)].selected) {
      ++r;
      continue;
    }
    int end = r;
    while (end + 1 < count && rows[static_cast<std::size_t>(end + 1)].selected) ++end;
    selection.append(QItemSelectionRange(model_->index(r, 0), model_->index(end, lastColumn)));
    r = end + 1;
  }
  renameList_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void MainWindow::RunMove(bool (*move)(RenameList&)) {
  CopySelectionToList();
  // The moves keep the selected rows in their order, so the current row is
  // found again by its rank among them.
  const QModelIndex current = renameList_->currentIndex();
  int currentRank = 0;
  if (current.isValid() && list_.Rows()[static_cast<std::size_t>(current.row())].selected)
    for (int r = 0; r < current.row(); ++r)
      currentRank += list_.Rows()[static_cast<std::size_t>(r)].selected ? 1 : 0;
  if (!move(list_)) return;
  model_->AllCellsChanged();
  UpdateForecast();
  ShowListSelection();
  FollowMovedRows(currentRank);
  renameList_->setFocus(Qt::OtherFocusReason);
}

// The current index goes with the moved rows, and they are scrolled into
// view: as many as fit, the current one always.
void MainWindow::FollowMovedRows(int currentRank) {
  const auto& rows = list_.Rows();
  int first = -1;
  int last = -1;
  int currentRow = -1;
  for (int r = 0, rank = 0; r < list_.RowCount(); ++r) {
    if (!rows[static_cast<std::size_t>(r)].selected) continue;
    if (first < 0) first = r;
    last = r;
    if (rank++ == currentRank) currentRow = r;
  }
  if (first < 0) return;
  if (currentRow < 0) currentRow = first;
  const int column = std::max(renameList_->currentIndex().column(), 0);
  renameList_->selectionModel()->setCurrentIndex(model_->index(currentRow, column),
                                                 QItemSelectionModel::NoUpdate);
  renameList_->scrollTo(model_->index(last, column));
  renameList_->scrollTo(model_->index(first, column));
  renameList_->scrollTo(model_->index(currentRow, column));
}

void MainWindow::OnRemoveSelectedClicked() {
  CopySelectionToList();
  if (list_.SelectedCount() == 0) return;
  model_->BeginRowsReplaced();
  RemoveSelected(list_);
  model_->EndRowsReplaced();
  UpdateForecast();
}

void MainWindow::OnClearClicked() {
  model_->BeginRowsReplaced();
  ClearList(list_);
  model_->EndRowsReplaced();
  UpdateForecast();
}

}  // namespace tolvane
