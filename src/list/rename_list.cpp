#include "list/rename_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tolvane {

const Text RenameList::kNoName;

int RenameList::AppendRow(std::string_view name) {
  Cell cell(name);  // before the rows may move: name can be one of their cells
  rows_.emplace_back()[Column::Original] = std::move(cell);
  return RowCount() - 1;
}

void RenameList::ResetWithRoomFor(std::size_t count) {
  DeleteAllRows();
  if (rows_.capacity() / 2 > count) rows_ = std::vector<RenameRow>();
  rows_.reserve(count);
}

void RenameList::SetCellText(int row, Column column, std::string_view text) {
  if (!Contains(row) || ColumnIndex(column) >= kColumnCount) return;
  RenameRow& at = rows_[static_cast<std::size_t>(row)];
  at[column] = text;
  if (column != Column::Result) return;
  at.resultNote_ = 0;
  at.outcome_ = 0;
}

void RenameList::SetResult(int row, RowOutcome outcome) {
  if (!Contains(row)) return;
  RenameRow& at = rows_[static_cast<std::size_t>(row)];
  at[Column::Result] = ResultWord(outcome);
  at.resultNote_ = 0;
  at.outcome_ = static_cast<std::uint32_t>(outcome);
}

void RenameList::SetRenamedTo(int row, Text name) {
  if (!Contains(row)) return;
  // A row keeps its slot once it has one, so forgetting and setting again
  // never grows the store.
  std::uint32_t& slot = rows_[static_cast<std::size_t>(row)].renamedSlot_;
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

void RenameList::DeleteRows(const std::vector<int>& rows) {
  auto next = rows.begin();
  std::size_t index = 0;
  std::erase_if(rows_, [&](const RenameRow&) {
    const bool deleted = next != rows.end() && *next == static_cast<int>(index);
    if (deleted) ++next;
    ++index;
    return deleted;
  });
}

void RenameList::CommitSucceededRows() {
  // From what the batches did, not from the cells: a later pass may have
  // rewritten NewName, and moves leave Results behind their pairs.
  for (RenameRow& row : rows_) {
    if (row.renamedSlot_ != 0) {
      Text& given = renamedNames_[row.renamedSlot_ - 1];
      if (!given.empty()) row[Column::Original] = std::move(given);
      row.renamedSlot_ = 0;
    }
    row[Column::Result].clear();
    row.resultNote_ = 0;
    row.outcome_ = 0;
    row[Column::New].clear();
  }
  renamedNames_.clear();
}

}  // namespace tolvane
