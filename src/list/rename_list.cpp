#include "list/rename_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tolvane {

int RenameList::AppendRow(std::string_view name) {
  Cell cell(name);  // before the rows may move: name can be one of their cells
  rows_.emplace_back().cells[Original] = std::move(cell);
  return RowCount() - 1;
}

int RenameList::InsertRowAt(int index, std::string_view name) {
  if (index < 0 || index > RowCount()) return AppendRow(name);
  RenameRow row;
  row.cells[Original] = name;
  rows_.insert(rows_.begin() + index, std::move(row));
  return index;
}

std::string_view RenameList::CellText(int row, int column) const {
  if (!Contains(row) || column < 0 || column >= ColumnCount) return {};
  return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void RenameList::SetCellText(int row, int column, std::string_view text) {
  if (!Contains(row) || column < 0 || column >= ColumnCount) return;
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = text;
}

const Text& RenameList::RenamedTo(int row) const {
  static const Text none;
  if (!Contains(row)) return none;
  const std::uint32_t slot = rows_[static_cast<std::size_t>(row)].renamedSlot;
  return slot == 0 ? none : renamedNames_[slot - 1];
}

void RenameList::SetRenamedTo(int row, Text name) {
  if (!Contains(row)) return;
  // A row keeps its slot once it has one, so forgetting and setting again
  // never grows the store.
  std::uint32_t& slot = rows_[static_cast<std::size_t>(row)].renamedSlot;
  if (slot != 0) {
    renamedNames_[slot - 1] = std::move(name);
  } else if (!name.empty()) {
    renamedNames_.push_back(std::move(name));
    slot = static_cast<std::uint32_t>(renamedNames_.size());
  }
}

void RenameList::DeleteRow(int row) {
  if (!Contains(row)) return;
  rows_.erase(rows_.begin() + row);
}

void RenameList::DeleteAllRows() {
  rows_.clear();
  renamedNames_.clear();
}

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
  // From what the batches did, not from the cells: a later pass may have
  // rewritten NewName, and moves leave Results behind their pairs.
  for (RenameRow& row : list.rows_) {
    if (row.renamedSlot != 0) {
      Text& given = list.renamedNames_[row.renamedSlot - 1];
      if (!given.empty()) row.cells[Original] = std::move(given);
      row.renamedSlot = 0;
    }
    row.cells[Result].clear();
    row.cells[New].clear();
  }
  list.renamedNames_.clear();
}

}  // namespace tolvane
