// The six buttons beside the list. The view's selection is copied into the
// list's flags before a move and shown again after it.
#include <QItemSelectionModel>
#include <QTableView>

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
  if (!move(list_)) return;
  model_->AllCellsChanged();
  UpdateForecast();
  ShowListSelection();
  renameList_->setFocus(Qt::OtherFocusReason);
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
