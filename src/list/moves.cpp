#include "list/moves.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace tolvane {

namespace {

// One flag per row, read as the moves walk the rows.
std::vector<char> FlagsOf(const RenameList& list, const std::vector<int>& selected) {
  std::vector<char> flags(static_cast<std::size_t>(list.RowCount()), 0);
  for (const int r : selected) flags[static_cast<std::size_t>(r)] = 1;
  return flags;
}

// Where the rows go, for a move that tells: every entry is written by the
// move's own pass, so the map and the move cannot disagree.
std::vector<int>* StartMap(std::vector<int>* newRowOf, std::size_t rowCount) {
  if (newRowOf != nullptr) newRowOf->assign(rowCount, 0);
  return newRowOf;
}

void Place(std::vector<int>* newRowOf, std::size_t from, std::size_t to) {
  if (newRowOf != nullptr) (*newRowOf)[from] = static_cast<int>(to);
}

bool MoveToTopMapping(RenameList& list, std::vector<int>& selected, std::vector<int>* newRowOf) {
  if (newRowOf != nullptr) newRowOf->clear();
  if (selected.empty()) return false;
  if (selected.front() == 0) return true;
  const std::vector<char> flags = FlagsOf(list, selected);
  const std::size_t selected_count = selected.size();
  const std::size_t row_count = flags.size();
  newRowOf = StartMap(newRowOf, row_count);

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
      Place(newRowOf, r, next_moved);
      below_selected = true;
      continue;
    }
    --write;
    Place(newRowOf, r, write);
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

bool MoveToBottomMapping(RenameList& list, std::vector<int>& selected, std::vector<int>* newRowOf) {
  if (newRowOf != nullptr) newRowOf->clear();
  if (selected.empty()) return false;
  if (selected.back() == list.RowCount() - 1) return true;
  const std::vector<char> flags = FlagsOf(list, selected);
  const std::size_t row_count = flags.size();
  newRowOf = StartMap(newRowOf, row_count);
  const std::size_t first_moved = row_count - selected.size();

  // Top-down: the unselected rows slide up whole over the slots the selected
  // ones leave.
  std::vector<NamePair> moved;
  moved.reserve(selected.size());
  std::size_t write = 0;
  for (std::size_t r = 0; r < row_count; ++r) {
    if (flags[r] != 0) {
      Place(newRowOf, r, first_moved + moved.size());
      moved.push_back(list.TakePair(r));
      continue;
    }
    Place(newRowOf, r, write);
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

bool MoveUpMapping(RenameList& list, std::vector<int>& selected, std::vector<int>* newRowOf) {
  if (newRowOf != nullptr) newRowOf->clear();
  if (selected.empty()) return false;
  if (selected.front() == 0) return true;
  newRowOf = StartMap(newRowOf, static_cast<std::size_t>(list.RowCount()));
  if (newRowOf != nullptr) std::iota(newRowOf->begin(), newRowOf->end(), 0);
  // Ascending swaps with the row above carry the pair above a run down to
  // the run's lower end; the selection follows the pairs.
  std::size_t above_run = 0;  // where the pair above the current run stood
  std::size_t previous = 0;   // the selected row before this one (row 0 is never one)
  for (int& r : selected) {
    const auto row = static_cast<std::size_t>(r);
    list.SwapPairs(row - 1, row);
    if (previous + 1 != row) above_run = row - 1;
    Place(newRowOf, row, row - 1);
    Place(newRowOf, above_run, row);
    previous = row;
    --r;
  }
  return true;
}

bool MoveDownMapping(RenameList& list, std::vector<int>& selected, std::vector<int>* newRowOf) {
  if (newRowOf != nullptr) newRowOf->clear();
  if (selected.empty()) return false;
  const auto row_count = static_cast<std::size_t>(list.RowCount());
  if (selected.back() == list.RowCount() - 1) return true;
  newRowOf = StartMap(newRowOf, row_count);
  if (newRowOf != nullptr) std::iota(newRowOf->begin(), newRowOf->end(), 0);
  std::size_t below_run = 0;         // where the pair below the current run stood
  std::size_t previous = row_count;  // the selected row after this one, row_count for none
  for (auto r = selected.rbegin(); r != selected.rend(); ++r) {
    const auto row = static_cast<std::size_t>(*r);
    list.SwapPairs(row, row + 1);
    if (previous != row + 1) below_run = row + 1;
    Place(newRowOf, row, row + 1);
    Place(newRowOf, below_run, row);
    previous = row;
    ++*r;
  }
  return true;
}

}  // namespace

std::vector<int> SelectedRowsOf(const RenameList& list, std::vector<int> rows) {
  std::erase_if(rows, [&](int r) { return r < 0 || r >= list.RowCount(); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

bool MoveToTop(RenameList& list, std::vector<int>& selected) {
  return MoveToTopMapping(list, selected, nullptr);
}
bool MoveToTop(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf) {
  return MoveToTopMapping(list, selected, &newRowOf);
}
bool MoveToBottom(RenameList& list, std::vector<int>& selected) {
  return MoveToBottomMapping(list, selected, nullptr);
}
bool MoveToBottom(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf) {
  return MoveToBottomMapping(list, selected, &newRowOf);
}
bool MoveUp(RenameList& list, std::vector<int>& selected) {
  return MoveUpMapping(list, selected, nullptr);
}
bool MoveUp(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf) {
  return MoveUpMapping(list, selected, &newRowOf);
}
bool MoveDown(RenameList& list, std::vector<int>& selected) {
  return MoveDownMapping(list, selected, nullptr);
}
bool MoveDown(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf) {
  return MoveDownMapping(list, selected, &newRowOf);
}

void RemoveSelected(RenameList& list, const std::vector<int>& selected) {
  list.DeleteRows(selected);
}

void ClearList(RenameList& list) { list.DeleteAllRows(); }

}  // namespace tolvane
