#include "list/moves.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tolvane {

namespace {

using Rows = std::vector<RenameRow>;

// A row's names and, with them, what a batch did to its entry: the name it
// gave belongs to the entry OriginalName named, so it moves with the pair.
struct NamePair {
  Cell original;
  Cell new_name;
  std::uint32_t renamed_slot = 0;
};

NamePair TakePair(RenameRow& row) {
  return {std::move(row.cells[Original]), std::move(row.cells[New]),
          std::exchange(row.renamedSlot, 0)};
}

void PutPair(RenameRow& row, NamePair&& pair) {
  row.cells[Original] = std::move(pair.original);
  row.cells[New] = std::move(pair.new_name);
  row.renamedSlot = pair.renamed_slot;
}

void SwapPairs(RenameRow& a, RenameRow& b) {
  std::swap(a.cells[Original], b.cells[Original]);
  std::swap(a.cells[New], b.cells[New]);
  std::swap(a.renamedSlot, b.renamedSlot);
}

std::size_t CountSelected(const Rows& rows) {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](const RenameRow& r) { return r.selected; }));
}

}  // namespace

bool MoveToTop(RenameList& list) {
  Rows& rows = list.Rows();
  const std::size_t selected_count = CountSelected(rows);
  if (selected_count == 0) return false;
  if (rows.front().selected) return true;

  // Bottom-up: the unselected rows slide down over the slots the selected
  // ones leave, so every write lands on a row already read.
  std::vector<NamePair> moved(selected_count);
  std::size_t next_moved = selected_count;
  std::size_t write = rows.size();
  Cell run_result;  // Result of the last row of the run just below
  bool below_selected = false;
  for (std::size_t r = rows.size(); r-- > 0;) {
    RenameRow& row = rows[r];
    if (row.selected) {
      if (!below_selected) run_result = std::move(row.cells[Result]);
      moved[--next_moved] = TakePair(row);
      below_selected = true;
      continue;
    }
    --write;
    if (write != r) {
      RenameRow& target = rows[write];
      PutPair(target, TakePair(row));
      target.cells[Result] = std::move(row.cells[Result]);
      target.selected = false;
    }
    if (below_selected) rows[write].cells[Result] = std::move(run_result);
    below_selected = false;
  }
  for (std::size_t k = 0; k < selected_count; ++k) {
    PutPair(rows[k], std::move(moved[k]));
    rows[k].cells[Result].clear();
    rows[k].selected = true;
  }
  return true;
}

bool MoveToBottom(RenameList& list) {
  Rows& rows = list.Rows();
  const std::size_t selected_count = CountSelected(rows);
  if (selected_count == 0) return false;
  if (rows.back().selected) return true;

  // Top-down: the unselected rows slide up whole over the slots the selected
  // ones leave.
  std::vector<NamePair> moved;
  moved.reserve(selected_count);
  std::size_t write = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    RenameRow& row = rows[r];
    if (row.selected) {
      moved.push_back(TakePair(row));
      continue;
    }
    if (write != r) rows[write] = std::move(row);
    ++write;
  }
  for (NamePair& pair : moved) {
    RenameRow& row = rows[write++];
    PutPair(row, std::move(pair));
    row.cells[Result].clear();
    row.selected = true;
  }
  return true;
}

bool MoveUp(RenameList& list) {
  Rows& rows = list.Rows();
  const std::size_t selected_count = CountSelected(rows);
  if (selected_count == 0) return false;
  if (rows.front().selected) return true;

  // Ascending swaps with the row above carry the pair above a run down to
  // the run's lower end. Flags of rows below r are not yet read, so the
  // selection can follow in the same pass.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (!rows[r].selected) continue;
    SwapPairs(rows[r - 1], rows[r]);
    rows[r].selected = false;
    rows[r - 1].selected = true;
  }
  return true;
}

bool MoveDown(RenameList& list) {
  Rows& rows = list.Rows();
  const std::size_t selected_count = CountSelected(rows);
  if (selected_count == 0) return false;
  if (rows.back().selected) return true;

  for (std::size_t r = rows.size() - 1; r-- > 0;) {
    if (!rows[r].selected) continue;
    SwapPairs(rows[r], rows[r + 1]);
    rows[r].selected = false;
    rows[r + 1].selected = true;
  }
  return true;
}

void RemoveSelected(RenameList& list) {
  std::erase_if(list.Rows(), [](const RenameRow& row) { return row.selected; });
}

void ClearList(RenameList& list) { list.DeleteAllRows(); }

}  // namespace tolvane
