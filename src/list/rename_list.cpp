#include "list/rename_list.h"

#include <algorithm>

namespace tolvane {

int RenameList::AppendRow(Text name) {
  RenameRow row;
  row.cells[Original] = std::move(name);
  rows_.push_back(std::move(row));
  return RowCount() - 1;
}

int RenameList::InsertRowAt(int index, Text name) {
  if (index < 0 || index > RowCount()) return AppendRow(std::move(name));
  RenameRow row;
  row.cells[Original] = std::move(name);
  rows_.insert(rows_.begin() + index, std::move(row));
  return index;
}

const Text& RenameList::CellText(int row, int column) const {
  static const Text empty;
  if (!Contains(row) || column < 0 || column >= ColumnCount) return empty;
  return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void RenameList::SetCellText(int row, int column, Text text) {
  if (!Contains(row) || column < 0 || column >= ColumnCount) return;
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = std::move(text);
}

void RenameList::DeleteRow(int row) {
  if (!Contains(row)) return;
  rows_.erase(rows_.begin() + row);
}

void RenameList::DeleteAllRows() { rows_.clear(); }

int RenameList::SelectedCount() const {
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const RenameRow& r) { return r.selected; }));
}

std::vector<int> RenameList::SelectedRows() const {
  std::vector<int> selected;
  for (int r = 0; r < RowCount(); ++r)
    if (rows_[static_cast<std::size_t>(r)].selected) selected.push_back(r);
  return selected;
}

int RenameList::FirstSelectedRow() const {
  for (int r = 0; r < RowCount(); ++r)
    if (rows_[static_cast<std::size_t>(r)].selected) return r;
  return -1;
}

bool RenameList::IsSelected(int row) const {
  return Contains(row) && rows_[static_cast<std::size_t>(row)].selected;
}

void RenameList::SelectRow(int row) {
  if (Contains(row)) rows_[static_cast<std::size_t>(row)].selected = true;
}

void RenameList::DeselectRow(int row) {
  if (Contains(row)) rows_[static_cast<std::size_t>(row)].selected = false;
}

void CommitSucceededRows(RenameList& list) {
  for (RenameRow& row : list.Rows()) {
    if (row.cells[Result] == kResultSucceeded) row.cells[Original] = std::move(row.cells[New]);
    row.cells[Result].clear();
    row.cells[New].clear();
  }
}

}  // namespace tolvane
