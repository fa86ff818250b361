#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "list/cell.h"
#include "text/text.h"

namespace tolvane {

// The list's three columns in display order.
enum class Column : std::uint8_t { Original, New, Result };
inline constexpr int kColumnCount = 3;

// The column's index in a row and in the window's table.
// ColumnIndex(Column::Result) == 2
[[nodiscard]] constexpr int ColumnIndex(Column column) { return static_cast<int>(column); }

// GB18030 bytes of the two result words.
inline constexpr std::string_view kResultSucceeded = "\xB3\xC9\xB9\xA6";  // 成功
inline constexpr std::string_view kResultFailed = "\xCA\xA7\xB0\xDC";     // 失败

// What the latest batch did with a row: the one value its Result word, the
// word's colour and every count are made from.
enum class RowOutcome : std::uint8_t {
  None,     // not tried (no batch yet, or a stop came first)
  Renamed,  // the entry bears its new name: "成功"
  Failed,   // refused, the reason in the row's ResultNote: "失败"
  Unnamed,  // not tried, for want of a new name: "失败", but no failure to count
};

// The Result word of an outcome.
// ResultWord(RowOutcome::Renamed) == kResultSucceeded
[[nodiscard]] constexpr std::string_view ResultWord(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::Renamed:
      return kResultSucceeded;
    case RowOutcome::Failed:
    case RowOutcome::Unnamed:
      return kResultFailed;
    case RowOutcome::None:
      break;
  }
  return {};
}

class RenameList;

// One row's three cells. A name of up to 31 bytes lies inside its row (see
// Cell).
class RenameRow {
 public:
  [[nodiscard]] const Cell& operator[](Column column) const {
    return cells_[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] Cell& operator[](Column column) { return cells_[static_cast<std::size_t>(column)]; }

 private:
  friend class RenameList;
  std::array<Cell, kColumnCount> cells_;
  // Where the list keeps the name a batch gave this row's entry since the
  // last listing or commit, 0 for none yet. Moves carry it with the
  // OriginalName and NewName pair; read it through RenameList::RenamedTo.
  std::uint32_t renamedSlot_ = 0;
  // A word about the Result, kept with it (see RenameList::ResultNote),
  // and the outcome the Result shows (see RenameList::Outcome).
  // One 32-bit unit for both: packed alike by every compiler's bit-field
  // rules, Windows' included.
  std::uint32_t resultNote_ : 24 = 0;
  std::uint32_t outcome_ : 8 = 0;
};

// The slot and the note fill what would be the row's alignment padding: knowing what
// happened on disk costs a list of 100,000 rows no memory until rows are
// renamed.
static_assert(sizeof(RenameRow) == sizeof(std::array<Cell, kColumnCount>) + 8);

// A row's names and, with them, what a batch did to its entry: the name it
// gave belongs to the entry OriginalName named, so moves carry it along.
class NamePair {
 private:
  friend class RenameList;
  Cell original_;
  Cell newName_;
  std::uint32_t renamedSlot_ = 0;
};

// A row's Result with its note and outcome, as the moves carry them.
struct ResultCell {
  Cell text;
  std::uint32_t note = 0;
  RowOutcome outcome = RowOutcome::None;
};

// The rows of the window's list in display order; the only store of them.
// Reads are of the whole list or of one cell; writes are narrow: a cell, a
// whole column of NewName for the passes, pairs and Results for the moves.
// Out-of-range reads give "", out-of-range writes do nothing, except where
// a mutator says the row must exist.
class RenameList {
 public:
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const std::vector<RenameRow>& Rows() const { return rows_; }

  // Adds (name, "", "") at the end; returns its index.
  int AppendRow(std::string_view name);
  // Empties the list and makes room for count rows; room left from a much
  // longer list is given back.
  void ResetWithRoomFor(std::size_t count);

  // The cell's whole text, valid until the cell is next written.
  [[nodiscard]] std::string_view CellText(int row, Column column) const {
    if (!Contains(row) || ColumnIndex(column) >= kColumnCount) return {};
    return rows_[static_cast<std::size_t>(row)][column];
  }
  // Writing a Result forgets its note, and its outcome: a word written as
  // text tells nothing (SetResult writes both).
  void SetCellText(int row, Column column, std::string_view text);

  // What the latest batch did with the row: its Result is ResultWord of it.
  // None for a row that does not exist.
  // SetResult(0, RowOutcome::Failed): CellText(0, Result) == "失败"
  [[nodiscard]] RowOutcome Outcome(int row) const {
    return Contains(row) ? static_cast<RowOutcome>(rows_[static_cast<std::size_t>(row)].outcome_)
                         : RowOutcome::None;
  }
  // Writes the row's outcome and its word; forgets the note.
  void SetResult(int row, RowOutcome outcome);

  // A number the batch keeps with a row's Result, such as where the reason
  // of a failure is kept; it travels with the Result through the moves and
  // goes when the Result is written. 0 for none, or for a row that does not
  // exist; below 2^24.
  // SetCellText(0, Result, "失败"); SetResultNote(0, 7): ResultNote(0) == 7
  [[nodiscard]] std::uint32_t ResultNote(int row) const {
    return Contains(row) ? rows_[static_cast<std::size_t>(row)].resultNote_ : 0;
  }
  void SetResultNote(int row, std::uint32_t note) {
    if (Contains(row)) rows_[static_cast<std::size_t>(row)].resultNote_ = note;
  }

  // The name a batch gave the row's entry on disk since the last listing or
  // commit, whatever the cells say since; "" when no batch renamed it, or
  // for a row that does not exist. While it is set the row's OriginalName no
  // longer names the entry.
  // After a batch renamed a.txt to c.txt and a pass rewrote NewName to
  // b.txt: RenamedTo(0) == "c.txt".
  [[nodiscard]] const Text& RenamedTo(int row) const {
    const std::uint32_t slot =
        Contains(row) ? rows_[static_cast<std::size_t>(row)].renamedSlot_ : 0;
    return slot == 0 ? kNoName : renamedNames_[slot - 1];
  }
  // Records that the row's entry is now named name on disk; "" forgets it.
  // Nothing happens for a row that does not exist.
  // SetRenamedTo(0, "c.txt") gives RenamedTo(0) == "c.txt".
  void SetRenamedTo(int row, Text name);

  void DeleteRow(int row);
  void DeleteAllRows();
  // Deletes every row whose index rows (ascending) holds, in one pass.
  void DeleteRows(const std::vector<int>& rows);

  // For the passes: write(OriginalName, NewName cell) for every row, top to
  // bottom; the pass writes the new name straight into the cell.
  template <typename Write>
  void WriteNewNames(Write&& write) {
    for (RenameRow& row : rows_) write(row[Column::Original].View(), row[Column::New]);
  }

  // For the moves, on rows that exist: a row's pair is taken out (leaving
  // the row's names empty), put back elsewhere or swapped; Results are taken
  // and put on their own.
  [[nodiscard]] NamePair TakePair(std::size_t row) {
    RenameRow& from = rows_[row];
    NamePair pair;
    pair.original_ = std::move(from[Column::Original]);
    pair.newName_ = std::move(from[Column::New]);
    pair.renamedSlot_ = std::exchange(from.renamedSlot_, 0);
    return pair;
  }
  void PutPair(std::size_t row, NamePair&& pair) {
    RenameRow& to = rows_[row];
    to[Column::Original] = std::move(pair.original_);
    to[Column::New] = std::move(pair.newName_);
    to.renamedSlot_ = pair.renamedSlot_;
  }
  void SwapPairs(std::size_t a, std::size_t b) {
    std::swap(rows_[a][Column::Original], rows_[b][Column::Original]);
    std::swap(rows_[a][Column::New], rows_[b][Column::New]);
    std::swap(rows_[a].renamedSlot_, rows_[b].renamedSlot_);
  }
  [[nodiscard]] ResultCell TakeResult(std::size_t row) {
    RenameRow& from = rows_[row];
    ResultCell result{std::move(from[Column::Result]), from.resultNote_,
                      static_cast<RowOutcome>(from.outcome_)};
    from.resultNote_ = 0;
    from.outcome_ = 0;
    return result;
  }
  void PutResult(std::size_t row, ResultCell&& result) {
    rows_[row][Column::Result] = std::move(result.text);
    rows_[row].resultNote_ = result.note;
    rows_[row].outcome_ = static_cast<std::uint32_t>(result.outcome);
  }
  // Moves the whole row from (pair and Result) onto row to, leaving from empty.
  void MoveRow(std::size_t from, std::size_t to) {
    rows_[to] = std::move(rows_[from]);
    rows_[from].renamedSlot_ = 0;
    rows_[from].resultNote_ = 0;
    rows_[from].outcome_ = 0;
  }

  // After a batch: see the free CommitSucceededRows.
  void CommitSucceededRows();

 private:
  [[nodiscard]] bool Contains(int row) const { return row >= 0 && row < RowCount(); }

  static const Text kNoName;

  std::vector<RenameRow> rows_;
  // Names given by batches, addressed by a row's slot - 1; "" in a slot
  // means forgotten. A row takes at most one slot, and listings and commits
  // empty this, so it never holds more names than rows were added.
  std::vector<Text> renamedNames_;
};

// After a batch: every row a batch renamed since the last listing or commit
// takes the name that batch gave its entry as OriginalName, whatever its
// NewName and Result say by now; the other rows keep theirs. NewName and
// Result are emptied in every row and no row counts as renamed afterwards.
// Order and selection are unchanged.
// a.txt renamed to c.txt, NewName since rewritten to b.txt: OriginalName
// becomes c.txt; a row marked "成功" that no batch renamed keeps its name.
inline void CommitSucceededRows(RenameList& list) { list.CommitSucceededRows(); }

}  // namespace tolvane
