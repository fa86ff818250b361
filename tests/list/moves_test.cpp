/*
 * Checks the one-pass list moves and the removal against slow versions built from single-row
 * operations, which act as the specification. Random lists go through both, and the results are
 * compared as text lines that include names, Result, note, batch name and selection. A second
 * group checks the overloads that also report where each pair went. Fixed examples then state
 * exact outcomes, including moves that are stopped or have nothing selected. Throughout, a pair's
 * names and batch name travel together, while Results follow rules that differ by move.
 */
#include "list/moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "list_rows.h"

namespace tolvane {
namespace {

using testing_list::MakeList;
using testing_list::RowSetup;
using testing_list::SelectableList;
// The one-pass moves, run on a list with its selection.
using testing_list::MoveDown;
using testing_list::MoveToBottom;
using testing_list::MoveToTop;
using testing_list::MoveUp;

// The moves written as their step-by-step list operations, one row at a
// time. The one-pass versions must end in exactly the same state. Wherever
// a pair's names go, the name a batch gave its entry goes too.
namespace stepwise {

// Returns whether the list takes the focus, which is also true when a selected first row stops the
// move. Selected rows are handled in ascending order, so the k-th one lands at row k and their
// relative order is kept.
bool MoveToTop(SelectableList& list) {
  if (list.SelectedCount() == 0) return false;
  const std::vector<int> selected = list.SelectedRows();
  if (selected.front() == 0) return true;
  const int n = static_cast<int>(selected.size());
  for (int k = 0; k < n; ++k) {
    const int v = selected[static_cast<std::size_t>(k)];
    const Text a(list.CellText(v, Column::Original));
    const Text b(list.CellText(v, Column::New));
    const Text renamed = list.RenamedTo(v);
    // Row v takes the pair above it but keeps its own Result. With C selected in A B C D, this
    // gives A B B D; inserting C at 0 gives C A B B D, and deleting row 2 drops the B that carried
    // rB. The B left over carries rC.
    list.SetCellText(v, Column::Original, list.CellText(v - 1, Column::Original));
    list.SetCellText(v, Column::New, list.CellText(v - 1, Column::New));
    list.SetRenamedTo(v, list.RenamedTo(v - 1));
    list.InsertRowAt(k, a);
    list.SetCellText(k, Column::New, b);
    list.SetRenamedTo(k, renamed);
    // After the insert, row v is the old row v - 1, whose pair was already copied down. One insert
    // and one delete cancel out for the rows after v, so the indexes collected at the start stay
    // valid.
    list.DeleteRow(v);
    list.DeselectRow(v);
  }
  // Inserted rows arrive unselected, so the selection is set only once all of them are in place.
  for (int r = 0; r < n; ++r) list.SelectRow(r);
  return true;
}

// Works from the last selected row to the first, so deleting a row never shifts the selected rows
// still to be handled. Moved rows are new and have an empty Result; the others keep theirs.
bool MoveToBottom(SelectableList& list) {
  if (list.SelectedCount() == 0) return false;
  std::vector<int> selected = list.SelectedRows();
  std::reverse(selected.begin(), selected.end());
  if (selected.front() == list.RowCount() - 1) return true;
  const int n = static_cast<int>(selected.size());
  for (int i = 0; i < n; ++i) {
    const int v = selected[static_cast<std::size_t>(i)];
    const Text a(list.CellText(v, Column::Original));
    const Text b(list.CellText(v, Column::New));
    const Text renamed = list.RenamedTo(v);
    list.DeleteRow(v);
    list.DeselectRow(v);
    const int c = list.RowCount();
    // Each row goes in just before those already placed. With rows 0, 2 and 3 of A B C D E
    // selected, D is inserted at 4, C at 3 and A at 2, which gives B E A C D.
    list.InsertRowAt(c - i, a);
    list.SetCellText(c - i, Column::New, b);
    list.SetRenamedTo(c - i, renamed);
    list.SelectRow(c - i);
  }
  return true;
}

// Swaps the names and batch names of two rows and leaves Result, note and selection where they
// are. The first row is copied beforehand because its cells are overwritten before they are
// written to the other row.
void ExchangePairs(SelectableList& list, int v, int w) {
  const Text a(list.CellText(v, Column::Original));
  const Text b(list.CellText(v, Column::New));
  const Text renamed = list.RenamedTo(v);
  list.SetCellText(v, Column::Original, list.CellText(w, Column::Original));
  list.SetCellText(v, Column::New, list.CellText(w, Column::New));
  list.SetRenamedTo(v, list.RenamedTo(w));
  list.SetCellText(w, Column::Original, a);
  list.SetCellText(w, Column::New, b);
  list.SetRenamedTo(w, renamed);
}

bool MoveUp(SelectableList& list) {
  if (list.SelectedCount() == 0) return false;
  const std::vector<int> selected = list.SelectedRows();
  // Ascending order carries a run up as a block: with rows 1 and 2 of A B C selected, the swaps
  // give B A C and then B C A. Starting from row 2 would end in C A B, with the run reversed.
  for (const int v : selected) {
    // Only the first selected row can be 0, so this returns before any pair has been exchanged.
    if (v == 0) return true;
    ExchangePairs(list, v, v - 1);
  }
  // Order matters here too: for rows 1 and 2, ascending steps leave 0 and 1 selected. In
  // descending order, row 1 would be selected and then deselected again.
  for (const int v : selected) {
    list.DeselectRow(v);
    list.SelectRow(v - 1);
  }
  return true;
}

bool MoveDown(SelectableList& list) {
  if (list.SelectedCount() == 0) return false;
  std::vector<int> selected = list.SelectedRows();
  // The mirror of MoveUp: the largest index goes first, both to keep a run in order and to meet a
  // selected last row before anything has changed.
  std::reverse(selected.begin(), selected.end());
  for (const int v : selected) {
    if (v == list.RowCount() - 1) return true;
    ExchangePairs(list, v, v + 1);
  }
  for (const int v : selected) {
    list.DeselectRow(v);
    list.SelectRow(v + 1);
  }
  return true;
}

// Looks up the first selected row again after each deletion because the later indexes have
// shifted. The flag is deleted with its row, so the loop ends.
void RemoveSelected(SelectableList& list) {
  while (list.FirstSelectedRow() != -1) list.DeleteRow(list.FirstSelectedRow());
}

}  // namespace stepwise

// One line per row, "original|new|result" with ">renamed_to" when a batch
// renamed the entry and a trailing "*" when selected, so that a failure
// shows the whole list.
std::vector<std::string> Describe(const SelectableList& list) {
  std::vector<std::string> lines;
  for (int r = 0; r < list.RowCount(); ++r) {
    const Text& renamed = list.RenamedTo(r);
    // The note follows the Result after a "#". Row A with Result "rA" reads "A|a|rA#577", since
    // its note is 2 * 256 + 65; a cleared Result with a cleared note reads "#0".
    lines.push_back(
        Text(list.CellText(r, Column::Original)) + "|" + Text(list.CellText(r, Column::New)) + "|" +
        Text(list.CellText(r, Column::Result)) + "#" + std::to_string(list.ResultNote(r)) +
        (renamed.empty() ? "" : ">" + renamed) + (list.IsSelected(r) ? "*" : ""));
  }
  return lines;
}

const Text kSucceeded(kResultSucceeded);
const Text kFailed(kResultFailed);

using Move = bool (*)(SelectableList&);

// Both implementations share one signature, so a test can run either on its own copy of a list.
struct MovePair {
  const char* label;
  Move one_pass;
  Move stepwise;
};

// GoogleTest finds this overload when it prints a parameter; without it, the struct would be shown
// as raw bytes.
void PrintTo(const MovePair& c, std::ostream* os) { *os << c.label; }

// The plain names are the SelectableList wrappers brought in by the using-declarations above.
// Those are needed because taking a function's address does no argument-dependent lookup.
const MovePair kMoves[] = {
    {"MoveToTop", &MoveToTop, &stepwise::MoveToTop},
    {"MoveToBottom", &MoveToBottom, &stepwise::MoveToBottom},
    {"MoveUp", &MoveUp, &stepwise::MoveUp},
    {"MoveDown", &MoveDown, &stepwise::MoveDown},
};

// Small lists with mostly distinct cells (so a misplaced cell shows), some
// empty cells, the result words, rows a batch renamed, and selections from
// none to all.
SelectableList RandomList(std::mt19937& rng) {
  std::uniform_int_distribution<int> row_count(0, 12);
  std::uniform_int_distribution<int> percent(0, 99);
  // Gives 0, 25, 50, 75 or 100. As percent yields 0 to 99, a density of 0 selects no row and 100
  // selects every row.
  const int density = std::uniform_int_distribution<int>(0, 4)(rng) * 25;
  const int rows = row_count(rng);
  std::vector<RowSetup> setups;
  for (int r = 0; r < rows; ++r) {
    const std::string id = std::to_string(r);
    RowSetup setup;
    setup.original = percent(rng) < 15 ? "" : "o" + id;
    setup.new_name = percent(rng) < 30 ? "" : "n" + id;
    switch (percent(rng) % 4) {
      case 0:
        setup.result = "";
        break;
      case 1:
        setup.result = kSucceeded;
        break;
      case 2:
        setup.result = kFailed;
        break;
      default:
        setup.result = "r" + id;
        break;
    }
    setup.selected = percent(rng) < density;
    // Drawn independently of the Result, so a row marked failed may still carry a batch name and a
    // succeeded one may lack it.
    if (percent(rng) < 40) setup.renamed_to = "g" + id;
    setups.push_back(setup);
  }
  return MakeList(setups);
}

class MovesMatchStepwiseTest : public testing::TestWithParam<MovePair> {};

TEST_P(MovesMatchStepwiseTest, OnRandomLists) {
  const MovePair& move = GetParam();
  // A fixed seed makes a failing trial repeatable with the same standard library.
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 4000; ++trial) {
    const SelectableList before = RandomList(rng);
    SelectableList expected = before;
    SelectableList actual = before;
    const bool expected_focus = move.stepwise(expected);
    const bool actual_focus = move.one_pass(actual);
    ASSERT_EQ(Describe(actual), Describe(expected))
        << "trial " << trial << ", before: " << testing::PrintToString(Describe(before));
    ASSERT_EQ(actual_focus, expected_focus) << "trial " << trial;
    // Focus depends only on whether something was selected, so a stopped move still reports true.
    ASSERT_EQ(actual_focus, before.SelectedCount() > 0) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, MovesMatchStepwiseTest, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MovePair>& info) {
                           return info.param.label;
                         });

using MappingMove = bool (*)(RenameList&, std::vector<int>&, std::vector<int>&);
using PlainMove = bool (*)(RenameList&, std::vector<int>&);

// One move in its two overloads, with and without the map.
struct MappingCase {
  const char* label;
  PlainMove plain;
  MappingMove mapping;
  bool towards_top;  // a selected first row stops it, else a selected last row
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.label; }

// Each name appears twice, and the type of the field it initialises picks the overload.
const MappingCase kMappingMoves[] = {
    {"MoveToTop", &tolvane::MoveToTop, &tolvane::MoveToTop, true},
    {"MoveToBottom", &tolvane::MoveToBottom, &tolvane::MoveToBottom, false},
    {"MoveUp", &tolvane::MoveUp, &tolvane::MoveUp, true},
    {"MoveDown", &tolvane::MoveDown, &tolvane::MoveDown, false},
};

// A row's pair as one string: its names and the name a batch gave it.
std::string PairAt(const RenameList& list, int r) {
  // The Result is left out because it does not travel with the pair.
  return Text(list.CellText(r, Column::Original)) + "|" + Text(list.CellText(r, Column::New)) +
         ">" + list.RenamedTo(r);
}

class MoveMapTest : public testing::TestWithParam<MappingCase> {};

// The map a move gives is the move itself: the list ends as the plain move
// leaves it, every pair stands where the map says, and the selection is
// where the map sends the selected rows. Nothing moved, the map is empty.
TEST_P(MoveMapTest, SaysWhereEveryPairWentOnRandomLists) {
  const MappingCase& move = GetParam();
  std::mt19937 rng(20261214);
  for (int trial = 0; trial < 4000; ++trial) {
    const SelectableList setup = RandomList(rng);
    const RenameList before = setup.List();
    const std::vector<int> selected = setup.SelectedRows();
    RenameList plain = before;
    RenameList mapped = before;
    std::vector<int> plainSelected = selected;
    std::vector<int> mappedSelected = selected;
    // The leftover entry would show if a move that changes nothing failed to clear the map.
    std::vector<int> newRowOf = {7};  // whatever it held is replaced
    const bool plainFocus = move.plain(plain, plainSelected);
    ASSERT_EQ(move.mapping(mapped, mappedSelected, newRowOf), plainFocus) << "trial " << trial;
    ASSERT_EQ(mappedSelected, plainSelected) << "trial " << trial;
    const int rows = before.RowCount();
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(PairAt(mapped, r), PairAt(plain, r)) << "trial " << trial << " row " << r;
      ASSERT_EQ(mapped.CellText(r, Column::Result), plain.CellText(r, Column::Result));
    }
    // The empty check comes first, since front() and back() need at least one selected row.
    const bool stopped = selected.empty() ||
                         (move.towards_top ? selected.front() == 0 : selected.back() == rows - 1);
    if (stopped) {
      ASSERT_TRUE(newRowOf.empty()) << "trial " << trial;
      continue;
    }
    ASSERT_EQ(newRowOf.size(), static_cast<std::size_t>(rows)) << "trial " << trial;
    // A sorted copy must read 0, 1, 2 and so on, which proves that no two pairs share a row and
    // none is lost. With C selected in A B C D, MoveToTop gives the map 1, 2, 0, 3.
    std::vector<int> places = newRowOf;
    std::sort(places.begin(), places.end());
    for (int r = 0; r < rows; ++r) {
      ASSERT_EQ(places[static_cast<std::size_t>(r)], r) << "trial " << trial << ": no permutation";
      ASSERT_EQ(PairAt(mapped, newRowOf[static_cast<std::size_t>(r)]), PairAt(before, r))
          << "trial " << trial << " row " << r;
    }
    std::vector<int> expectedSelection;
    // Compared without sorting: the selected rows are ascending and keep their relative order, so
    // their new places must come out ascending as well.
    for (const int r : selected) expectedSelection.push_back(newRowOf[static_cast<std::size_t>(r)]);
    ASSERT_EQ(mappedSelected, expectedSelection) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveMapTest, testing::ValuesIn(kMappingMoves),
                         [](const testing::TestParamInfo<MappingCase>& info) {
                           return info.param.label;
                         });

TEST(RemoveSelectedTest, MatchesStepwiseOnRandomLists) {
  std::mt19937 rng(20240612);
  for (int trial = 0; trial < 4000; ++trial) {
    const SelectableList before = RandomList(rng);
    SelectableList expected = before;
    SelectableList actual = before;
    stepwise::RemoveSelected(expected);
    // No using-declaration names this function; argument-dependent lookup finds the SelectableList
    // version through its argument.
    RemoveSelected(actual);
    ASSERT_EQ(Describe(actual), Describe(expected))
        << "trial " << trial << ", before: " << testing::PrintToString(Describe(before));
    ASSERT_EQ(actual.SelectedCount(), 0);
  }
}

// A B C D with Results rA..rD.
std::vector<RowSetup> FourRowsCSelected() {
  return {{"A", "a", "rA"}, {"B", "b", "rB"}, {"C", "c", "rC", true}, {"D", "d", "rD"}};
}

// A B C D E with Results rA..rE and the given rows selected.
std::vector<RowSetup> FiveRows(std::vector<int> selected) {
  std::vector<RowSetup> setups = {
      {"A", "a", "rA"}, {"B", "b", "rB"}, {"C", "c", "rC"}, {"D", "d", "rD"}, {"E", "e", "rE"}};
  // The given indexes must lie in 0 to 4, as they are used unchecked.
  for (const int r : selected) setups[static_cast<std::size_t>(r)].selected = true;
  return setups;
}

struct ExampleCase {
  const char* label;
  Move move;
  std::vector<RowSetup> before;
  std::vector<RowSetup> after;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.label; }

class MoveExampleTest : public testing::TestWithParam<ExampleCase> {};

TEST_P(MoveExampleTest, GivesTheStatedRows) {
  const ExampleCase& c = GetParam();
  SelectableList list = MakeList(c.before);
  EXPECT_TRUE(c.move(list));
  // The expected list goes through MakeList too, so its notes are derived from the stated Results.
  // A Result that moved without its note would differ here.
  EXPECT_EQ(Describe(list), Describe(MakeList(c.after)));
}

// The single-step moves keep the Result column in place: C moving up takes rB, and B moving down
// takes rC. Moves to the top or bottom leave the moved rows with an empty Result. Two separate
// runs each shift by one row and stay apart.
INSTANTIATE_TEST_SUITE_P(
    Examples, MoveExampleTest,
    testing::Values(
        ExampleCase{"MoveToTopOneRow",
                    &MoveToTop,
                    FourRowsCSelected(),
                    {{"C", "c", "", true}, {"A", "a", "rA"}, {"B", "b", "rC"}, {"D", "d", "rD"}}},
        ExampleCase{"MoveToBottomOneRow",
                    &MoveToBottom,
                    FourRowsCSelected(),
                    {{"A", "a", "rA"}, {"B", "b", "rB"}, {"D", "d", "rD"}, {"C", "c", "", true}}},
        ExampleCase{"MoveUpOneRow",
                    &MoveUp,
                    FourRowsCSelected(),
                    {{"A", "a", "rA"}, {"C", "c", "rB", true}, {"B", "b", "rC"}, {"D", "d", "rD"}}},
        ExampleCase{"MoveDownOneRow",
                    &MoveDown,
                    FourRowsCSelected(),
                    {{"A", "a", "rA"}, {"B", "b", "rB"}, {"D", "d", "rC"}, {"C", "c", "rD", true}}},
        ExampleCase{"MoveUpTwoRuns",
                    &MoveUp,
                    FiveRows({1, 3}),
                    {{"B", "b", "rA", true},
                     {"A", "a", "rB"},
                     {"D", "d", "rC", true},
                     {"C", "c", "rD"},
                     {"E", "e", "rE"}}},
        ExampleCase{"MoveDownTwoRuns",
                    &MoveDown,
                    FiveRows({1, 3}),
                    {{"A", "a", "rA"},
                     {"C", "c", "rB"},
                     {"B", "b", "rC", true},
                     {"E", "e", "rD"},
                     {"D", "d", "rE", true}}},
        // The row above each run takes the Result of the run's last row.
        ExampleCase{"MoveToTopRunsCarryResultsUp",
                    &MoveToTop,
                    FiveRows({1, 2, 4}),
                    {{"B", "b", "", true},
                     {"C", "c", "", true},
                     {"E", "e", "", true},
                     {"A", "a", "rC"},
                     {"D", "d", "rE"}}},
        ExampleCase{"MoveToBottomRunsKeepOtherResults",
                    &MoveToBottom,
                    FiveRows({0, 2, 3}),
                    {{"B", "b", "rB"},
                     {"E", "e", "rE"},
                     {"A", "a", "", true},
                     {"C", "c", "", true},
                     {"D", "d", "", true}}}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return info.param.label; });

struct StoppedCase {
  const char* label;
  Move move;
  std::vector<int> selected;
};

void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.label; }

class MoveStoppedTest : public testing::TestWithParam<StoppedCase> {};

// A selected first (last) row stops the whole move, even when other selected
// rows could move; the list still takes the focus.
TEST_P(MoveStoppedTest, ChangesNothingButTakesFocus) {
  const StoppedCase& c = GetParam();
  const std::vector<RowSetup> before = FiveRows(c.selected);
  // Built from the same setup as the expected list, so selection, Results and notes must all
  // survive unchanged.
  SelectableList list = MakeList(before);
  EXPECT_TRUE(c.move(list));
  EXPECT_EQ(Describe(list), Describe(MakeList(before)));
}

// One blocking row is enough: in 0, 2, 4 row 0 stops the move to the top and row 4 the move to the
// bottom. Selecting every row blocks both directions.
INSTANTIATE_TEST_SUITE_P(
    Stops, MoveStoppedTest,
    testing::Values(StoppedCase{"MoveToTopFirstRow", &MoveToTop, {0, 2, 4}},
                    StoppedCase{"MoveUpFirstRow", &MoveUp, {0, 3}},
                    StoppedCase{"MoveToBottomLastRow", &MoveToBottom, {0, 2, 4}},
                    StoppedCase{"MoveDownLastRow", &MoveDown, {1, 4}},
                    StoppedCase{"MoveToTopAll", &MoveToTop, {0, 1, 2, 3, 4}},
                    StoppedCase{"MoveUpAll", &MoveUp, {0, 1, 2, 3, 4}},
                    StoppedCase{"MoveToBottomAll", &MoveToBottom, {0, 1, 2, 3, 4}},
                    StoppedCase{"MoveDownAll", &MoveDown, {0, 1, 2, 3, 4}}),
    [](const testing::TestParamInfo<StoppedCase>& info) { return info.param.label; });

class MoveNothingSelectedTest : public testing::TestWithParam<MovePair> {};

TEST_P(MoveNothingSelectedTest, ChangesNothingAndLeavesFocus) {
  // A list without rows is tried first, then one with rows but no selection; both must report
  // false.
  SelectableList empty;
  EXPECT_FALSE(GetParam().one_pass(empty));
  EXPECT_EQ(empty.RowCount(), 0);

  const std::vector<RowSetup> before = FiveRows({});
  SelectableList list = MakeList(before);
  EXPECT_FALSE(GetParam().one_pass(list));
  EXPECT_EQ(Describe(list), Describe(MakeList(before)));
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveNothingSelectedTest, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MovePair>& info) {
                           return info.param.label;
                         });

// Results stay with positions but the names a batch gave travel with the
// pairs, so the next commit still names what is on disk: A was renamed to a,
// B was refused; after the move B's row reads "成功" and A's "失败".
TEST(MovesTest, CommitAfterMoveTakesTheNameTheBatchGaveThePair) {
  SelectableList list = MakeList({{"A", "a", kSucceeded, false, "a"}, {"B", "b", kFailed, true}});
  MoveUp(list);
  // Only the names and the batch name "a" changed rows; the two Results stayed, so each now sits
  // beside the other pair.
  EXPECT_EQ(Describe(list),
            Describe(MakeList({{"B", "b", kSucceeded, true}, {"A", "a", kFailed, false, "a"}})));
  CommitSucceededRows(list);
  // The commit follows the batch name, not the Result: A becomes "a" although its row reads
  // failed, and B keeps its name although its row reads succeeded. New and Result end empty in
  // both rows, and B stays selected.
  EXPECT_EQ(Describe(list), Describe(MakeList({{"B", "", "", true}, {"a", "", ""}})));
}

TEST(RemoveSelectedTest, KeepsUnselectedRowsInOrderWithTheirCells) {
  // Unlike a move, removal takes whole rows away, so C keeps rC when it slides from row 2 to row
  // 1.
  SelectableList list = MakeList(FiveRows({1, 3}));
  RemoveSelected(list);
  EXPECT_EQ(Describe(list),
            Describe(MakeList({{"A", "a", "rA"}, {"C", "c", "rC"}, {"E", "e", "rE"}})));
}

TEST(RemoveSelectedTest, NothingSelectedChangesNothing) {
  SelectableList list = MakeList(FiveRows({}));
  RemoveSelected(list);
  EXPECT_EQ(Describe(list), Describe(MakeList(FiveRows({}))));
}

TEST(ClearListTest, RemovesEveryRow) {
  // One row is selected to show that clearing ignores the selection and removes the others too.
  SelectableList list = MakeList(FiveRows({2}));
  ClearList(list);
  EXPECT_EQ(list.RowCount(), 0);

  SelectableList empty;
  ClearList(empty);
  EXPECT_EQ(empty.RowCount(), 0);
}

}  // namespace
}  // namespace tolvane
