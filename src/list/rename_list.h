#pragma once

#include <array>
#include <vector>

#include "text/text.h"

namespace tolvane {

enum Column { Original = 0, New = 1, Result = 2, ColumnCount = 3 };

// GB18030 bytes of the two result words.
inline constexpr std::string_view kResultSucceeded = "\xB3\xC9\xB9\xA6";  // 成功
inline constexpr std::string_view kResultFailed = "\xCA\xA7\xB0\xDC";     // 失败

struct RenameRow {
  std::array<Text, ColumnCount> cells;
  bool selected = false;
};

// The rows of the window's list in display order; the only store of them.
// Out-of-range reads give "", out-of-range writes do nothing.
class RenameList {
 public:
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }

  // Adds (name, "", "") unselected at the end; returns its index.
  int AppendRow(Text name);

  // Inserts (name, "", "") unselected at index (0..RowCount); a negative
  // index appends. Returns the new row's index.
  int InsertRowAt(int index, Text name);

  [[nodiscard]] const Text& CellText(int row, int column) const;
  void SetCellText(int row, int column, Text text);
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

  std::vector<RenameRow> rows_;
};

// After a batch: every "成功" row takes its NewName as OriginalName; NewName
// and Result are emptied in every row. Order and selection are unchanged.
void CommitSucceededRows(RenameList& list);

}  // namespace tolvane
