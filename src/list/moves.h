#pragma once

#include "list/rename_list.h"

// Reordering and removal of rows by the buttons beside the list. Each move
// carries a row's OriginalName and NewName together, and with them the name
// a batch gave the entry (RenamedTo); what becomes of the Result column is
// stated per move. Every move runs in one pass over the rows.
//
// The selection is the window's: a move takes the selected rows as
// ascending indexes of rows that exist (SelectedRowsOf makes them so) and
// leaves in selected the rows where those pairs stand afterwards.
//
// The moves return true when the list should receive the keyboard focus
// (FocusList), which is whenever at least one row is selected, also when a
// selected first (last) row stops the move. With no row selected nothing
// changes and they return false.

#include <vector>

namespace tolvane {

// rows cut to the list's rows, sorted, each once.
// SelectedRowsOf(list of 3 rows, {2, 0, 7, 2}) == {0, 2}
[[nodiscard]] std::vector<int> SelectedRowsOf(const RenameList& list, std::vector<int> rows);

// Moves the selected pairs to rows 0..n-1 in their order, the other pairs
// after them in theirs. Does nothing when row 0 is selected. The moved rows
// get an empty Result and are exactly the selected rows afterwards; of the
// others, a row that stood directly above a run of selected rows takes the
// Result of the run's last row, every other row keeps its own.
// A B C D (C selected; results rA..rD) gives C(""), A(rA), B(rC), D(rD).
bool MoveToTop(RenameList& list, std::vector<int>& selected);

// Moves the selected pairs below the other rows, both in their former order.
// Does nothing when the last row is selected. The moved rows get an empty
// Result and are exactly the selected rows afterwards; the others keep all
// their cells.
// A B C D (C selected; results rA..rD) gives A(rA), B(rB), D(rD), C("").
bool MoveToBottom(RenameList& list, std::vector<int>& selected);

// Moves every run of selected pairs one row up; the pair above a run goes to
// its lower end. Result cells stay where they are; the selection follows the
// pairs. Does nothing when row 0 is selected.
// A B C D E (B, D selected) gives B A D C E with rows 0 and 2 selected.
bool MoveUp(RenameList& list, std::vector<int>& selected);

// MoveUp mirrored: runs move one row down, the pair below a run goes to its
// upper end. Does nothing when the last row is selected.
// A B C D E (B, D selected) gives A C B E D with rows 2 and 4 selected.
bool MoveDown(RenameList& list, std::vector<int>& selected);

// The moves above, each also saying where every row's pair went, as a view
// that follows the rows needs it: newRowOf[old] == new for every row, or
// newRowOf empty when nothing moved (no row selected, or the first or last
// row stopped the move).
// MoveUp on A B C D E (B, D selected) gives newRowOf == {1, 0, 3, 2, 4}.
bool MoveToTop(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf);
bool MoveToBottom(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf);
bool MoveUp(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf);
bool MoveDown(RenameList& list, std::vector<int>& selected, std::vector<int>& newRowOf);

// Removes the selected rows; the others keep their order and cells. The
// focus does not move.
void RemoveSelected(RenameList& list, const std::vector<int>& selected);

// Removes every row.
void ClearList(RenameList& list);

}  // namespace tolvane
