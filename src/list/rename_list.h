#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "list/cell.h"
#include "text/text.h"

namespace tolvane {

enum Column { Original = 0, New = 1, Result = 2, ColumnCount = 3 };

// GB18030 bytes of the two result words.
inline constexpr std::string_view kResultSucceeded = "\xB3\xC9\xB9\xA6";  // 成功
inline constexpr std::string_view kResultFailed = "\xCA\xA7\xB0\xDC";     // 失败

// A name of up to 31 bytes lies inside its row (see Cell).
struct RenameRow {
  std::array<Cell, ColumnCount> cells;
  bool selected = false;
  // Where the list keeps the name a batch gave this row's entry since the
  // last listing or commit, 0 for none yet. Moves carry it with the
  // OriginalName and NewName pair; read it through RenameList::RenamedTo.
  std::uint32_t renamedSlot = 0;
};

// The slot sits in the padding after the flag: knowing what happened on disk
// costs a list of 100,000 rows no memory until rows are renamed.
static_assert(sizeof(RenameRow) == sizeof(std::array<Cell, ColumnCount>) + 8);

// The rows of the window's list in display order; the only store of them.
// Out-of-range reads give "", out-of-range writes do nothing.
class RenameList {
 public:
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }

  // Adds (name, "", "") unselected at the end; returns its index.
  int AppendRow(std::string_view name);

  // Inserts (name, "", "") unselected at index (0..RowCount); a negative
  // index appends. Returns the new row's index.
  int InsertRowAt(int index, std::string_view name);

  // The cell's whole text, valid until the cell is next written.
  [[nodiscard]] std::string_view CellText(int row, int column) const;
  void SetCellText(int row, int column, std::string_view text);

  // The name a batch gave the row's entry on disk since the last listing or
  // commit, whatever the cells say since; "" when no batch renamed it, or
  // for a row that does not exist. While it is set the row's OriginalName no
  // longer names the entry.
  // After a batch renamed a.txt to c.txt and a pass rewrote NewName to
  // b.txt: RenamedTo(0) == "c.txt".
  [[nodiscard]] const Text& RenamedTo(int row) const;
  // Records that the row's entry is now named name on disk; "" forgets it.
  // Nothing happens for a row that does not exist.
  // SetRenamedTo(0, "c.txt") gives RenamedTo(0) == "c.txt".
  void SetRenamedTo(int row, Text name);

  void DeleteRow(int row);
  void DeleteAllRows();

  [[nodiscard]] int SelectedCount() const;
  // Ascending. SelectedRows() == {2, 5} when rows 2 and 5 are selected.
  [[nodiscard]] std::vector<int> SelectedRows() const;
  // Lowest selected index, or -1.
  [[nodiscard]] int FirstSelectedRow() const;
  [[nodiscard]] bool IsSelected(int row) const;
  void SelectRow(int row);
  void DeselectRow(int row);

  // Whole-list access for the passes and moves that touch every row.
  [[nodiscard]] std::vector<RenameRow>& Rows() { return rows_; }
  [[nodiscard]] const std::vector<RenameRow>& Rows() const { return rows_; }

 private:
  [[nodiscard]] bool Contains(int row) const { return row >= 0 && row < RowCount(); }

  friend void CommitSucceededRows(RenameList& list);

  std::vector<RenameRow> rows_;
  // Names given by batches, addressed by RenameRow::renamedSlot - 1; "" in
  // a slot means forgotten. A row takes at most one slot, and listings and
  // commits empty this, so it never holds more names than rows were added.
  std::vector<Text> renamedNames_;
};

// After a batch: every row a batch renamed since the last listing or commit
// takes the name that batch gave its entry as OriginalName, whatever its
// NewName and Result say by now; the other rows keep theirs. NewName and
// Result are emptied in every row and no row counts as renamed afterwards.
// Order and selection are unchanged.
// a.txt renamed to c.txt, NewName since rewritten to b.txt: OriginalName
// becomes c.txt; a row marked "成功" that no batch renamed keeps its name.
void CommitSucceededRows(RenameList& list);

}  // namespace tolvane
