#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "list/moves.h"
#include "list/rename_list.h"

namespace tolvane::testing_list {

// A RenameList with a selected flag per row that moves with the row as
// rows are inserted and deleted: the window's selection as the tests write
// it down, and the row-by-row operations the one-pass moves are checked
// against.
class SelectableList {
 public:
  [[nodiscard]] const RenameList& List() const { return list_; }

  [[nodiscard]] int RowCount() const { return list_.RowCount(); }
  int AppendRow(std::string_view name) {
    flags_.push_back(false);
    return list_.AppendRow(name);
  }
  // Inserts (name, "", "") unselected at index (0..RowCount); a negative
  // index appends. Returns the new row's index.
  int InsertRowAt(int index, std::string_view name) {
    const int row = AppendRow(name);
    if (index < 0 || index >= row) return row;
    // Bubbled up from the end: each step swaps a whole row.
    for (int r = row; r > index; --r) {
      const auto above = static_cast<std::size_t>(r - 1);
      const auto at = static_cast<std::size_t>(r);
      list_.SwapPairs(above, at);
      ResultCell result = list_.TakeResult(above);
      list_.PutResult(above, list_.TakeResult(at));
      list_.PutResult(at, std::move(result));
      std::vector<bool>::swap(flags_[above], flags_[at]);
    }
    return index;
  }
  [[nodiscard]] std::string_view CellText(int row, Column column) const {
    return list_.CellText(row, column);
  }
  void SetCellText(int row, Column column, std::string_view text) {
    list_.SetCellText(row, column, text);
  }
  [[nodiscard]] std::uint32_t ResultNote(int row) const { return list_.ResultNote(row); }
  void SetResultNote(int row, std::uint32_t note) { list_.SetResultNote(row, note); }
  [[nodiscard]] const Text& RenamedTo(int row) const { return list_.RenamedTo(row); }
  void SetRenamedTo(int row, Text name) { list_.SetRenamedTo(row, std::move(name)); }
  void DeleteRow(int row) {
    if (!Contains(row)) return;
    list_.DeleteRow(row);
    flags_.erase(flags_.begin() + row);
  }
  void DeleteAllRows() {
    list_.DeleteAllRows();
    flags_.clear();
  }

  [[nodiscard]] int SelectedCount() const { return static_cast<int>(SelectedRows().size()); }
  // Ascending.
  [[nodiscard]] std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < RowCount(); ++r)
      if (flags_[static_cast<std::size_t>(r)]) rows.push_back(r);
    return rows;
  }
  // Lowest selected index, or -1.
  [[nodiscard]] int FirstSelectedRow() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
  }
  [[nodiscard]] bool IsSelected(int row) const {
    return Contains(row) && flags_[static_cast<std::size_t>(row)];
  }
  void SelectRow(int row) {
    if (Contains(row)) flags_[static_cast<std::size_t>(row)] = true;
  }
  void DeselectRow(int row) {
    if (Contains(row)) flags_[static_cast<std::size_t>(row)] = false;
  }

  // Runs a one-pass move or removal on the list with this selection, and
  // takes the selection it leaves.
  bool Run(bool (*move)(RenameList&, std::vector<int>&)) {
    std::vector<int> selected = SelectedRows();
    const bool focus = move(list_, selected);
    Select(selected);
    return focus;
  }
  void RemoveSelected() {
    tolvane::RemoveSelected(list_, SelectedRows());
    flags_.assign(static_cast<std::size_t>(RowCount()), false);
  }
  void CommitSucceededRows() { list_.CommitSucceededRows(); }

 private:
  [[nodiscard]] bool Contains(int row) const { return row >= 0 && row < RowCount(); }
  void Select(const std::vector<int>& rows) {
    flags_.assign(static_cast<std::size_t>(RowCount()), false);
    for (const int r : rows) flags_[static_cast<std::size_t>(r)] = true;
  }

  RenameList list_;
  std::vector<bool> flags_;
};

// The one-pass moves and removal on a SelectableList.
inline bool MoveToTop(SelectableList& list) { return list.Run(&tolvane::MoveToTop); }
inline bool MoveToBottom(SelectableList& list) { return list.Run(&tolvane::MoveToBottom); }
inline bool MoveUp(SelectableList& list) { return list.Run(&tolvane::MoveUp); }
inline bool MoveDown(SelectableList& list) { return list.Run(&tolvane::MoveDown); }
inline void RemoveSelected(SelectableList& list) { list.RemoveSelected(); }
inline void ClearList(SelectableList& list) { list.DeleteAllRows(); }
inline void CommitSucceededRows(SelectableList& list) { list.CommitSucceededRows(); }

// One row of a list to build: its three cells, its selected flag and the
// name a batch gave its entry ("" for none).
struct RowSetup {
  Text original{};
  Text new_name{};
  Text result{};
  bool selected = false;
  Text renamed_to{};
};

// A note made from the Result's text, so that a Result that arrives
// without its note shows.
inline std::uint32_t NoteOf(std::string_view result) {
  return result.empty() ? 0
                        : static_cast<std::uint32_t>(result.size() * 256 +
                                                     static_cast<unsigned char>(result.back()));
}

inline SelectableList MakeList(const std::vector<RowSetup>& setups) {
  SelectableList list;
  for (const RowSetup& setup : setups) {
    const int row = list.AppendRow(setup.original);
    list.SetCellText(row, Column::New, setup.new_name);
    list.SetCellText(row, Column::Result, setup.result);
    list.SetResultNote(row, NoteOf(setup.result));
    if (setup.selected) list.SelectRow(row);
    list.SetRenamedTo(row, setup.renamed_to);
  }
  return list;
}

}  // namespace tolvane::testing_list
