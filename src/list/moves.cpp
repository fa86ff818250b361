#include "list/moves.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tolvane {

namespace {

// One flag per row, read as the moves walk the rows.
std::vector<char> FlagsOf(const RenameList& list, const std::vector<int>& selected) {
  std::vector<char> flags(static_cast<std::size_t>(list.RowCount()), 0);
  for (const int r : selected) flags[static_cast<std::size_t>(r)] = 1;
  return flags;
}

}  // namespace

std::vector<int> SelectedRowsOf(const RenameList& list, std::vector<int> rows) {
  std::erase_if(rows, [&](int r) { return r < 0 || r >= list.RowCount(); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

bool MoveToTop(RenameList& list, std::vector<int>& selected) {
  if (selected.empty()) return false;
  if (selected.front() == 0) return true;
  const std::vector<char> flags = FlagsOf(list, selected);
  const std::size_t selected_count = selected.size();
  const std::size_t row_count = flags.size();

  // Bottom-up: the unselected rows slide down over the slots the selected
  // ones leave, so every write lands on a row already read.
  std::vector<NamePair> moved(selected_count);
  std::size_t next_moved = selected_count;
  std::size_t write = row_count;
  ResultCell run_result;  // Result of the last row of the run just below
  bool below_selected = false;
  for (std::size_t r = row_count; r-- > 0;) {
    if (flags[r] != 0) {
      if (!below_selected) run_result = list.TakeResult(r);
      moved[--next_moved] = list.TakePair(r);
      below_selected = true;
      continue;
    }
    --write;
    if (write != r) {
      list.PutPair(write, list.TakePair(r));
      list.PutResult(write, list.TakeResult(r));
    }
    if (below_selected) list.PutResult(write, std::move(run_result));
    below_selected = false;
  }
  for (std::size_t k = 0; k < selected_count; ++k) {
    list.PutPair(k, std::move(moved[k]));
    list.PutResult(k, ResultCell());
    selected[k] = static_cast<int>(k);
  }
  return true;
}

bool MoveToBottom(RenameList& list, std::vector<int>& selected) {
  if (selected.empty()) return false;
  if (selected.back() == list.RowCount() - 1) return true;
  const std::vector<char> flags = FlagsOf(list, selected);
  const std::size_t row_count = flags.size();

  // Top-down: the unselected rows slide up whole over the slots the selected
  // ones leave.
  std::vector<NamePair> moved;
  moved.reserve(selected.size());
  std::size_t write = 0;
  for (std::size_t r = 0; r < row_count; ++r) {
    if (flags[r] != 0) {
      moved.push_back(list.TakePair(r));
      continue;
    }
    if (write != r) list.MoveRow(r, write);
    ++write;
  }
  for (std::size_t k = 0; k < moved.size(); ++k) {
    list.PutPair(write, std::move(moved[k]));
    list.PutResult(write, ResultCell());
    selected[k] = static_cast<int>(write++);
  }
  return true;
}

bool MoveUp(RenameList& list, std::vector<int>& selected) {
  if (selected.empty()) return false;
  if (selected.front() == 0) return true;
  // Ascending swaps with the row above carry the pair above a run down to
  // the run's lower end; the selection follows the pairs.
  for (int& r : selected) {
    list.SwapPairs(static_cast<std::size_t>(r) - 1, static_cast<std::size_t>(r));
    --r;
  }
  return true;
}

bool MoveDown(RenameList& list, std::vector<int>& selected) {
  if (selected.empty()) return false;
  if (selected.back() == list.RowCount() - 1) return true;
  for (auto r = selected.rbegin(); r != selected.rend(); ++r) {
    list.SwapPairs(static_cast<std::size_t>(*r), static_cast<std::size_t>(*r) + 1);
    ++*r;
  }
  return true;
}

void RemoveSelected(RenameList& list, const std::vector<int>& selected) {
  list.DeleteRows(selected);
}

void ClearList(RenameList& list) { list.DeleteAllRows(); }

}  // namespace tolvane
