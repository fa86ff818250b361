/*
 * Exercises a list of rename rows: adding, inserting and deleting them, reading and writing cells,
 * selection, and the commit that turns finished renames into original names. Tests mostly build a
 * list with MakeList from RowSetup values, run an operation, then compare cells, whole columns or
 * selection flags, so that damage to a neighbouring row shows up too. Table-driven tests take
 * their input and expected result from a case struct. Besides its three cells and its flag, a row
 * carries the name read through RenamedTo; the commit goes by that name, not by the word in the
 * Result cell.
 */
#include "list/rename_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "list_rows.h"

namespace tolvane {
namespace {

using testing_list::MakeList;
using testing_list::RowSetup;
using testing_list::SelectableList;

// Copies one column from top to bottom, so one comparison covers order, count and text. The
// function shares its name with the enum and hides it in this scope, hence the qualified
// tolvane::Column where the type itself is needed; Column::Original still compiles because lookup
// of a name before :: passes over functions.
std::vector<Text> Column(const SelectableList& list, tolvane::Column column) {
  std::vector<Text> texts;
  for (int r = 0; r < list.RowCount(); ++r) texts.emplace_back(list.CellText(r, column));
  return texts;
}

// Gives one flag per row in row order, so a comparison also fails when the number of rows is off.
std::vector<bool> Flags(const SelectableList& list) {
  std::vector<bool> flags;
  for (int r = 0; r < list.RowCount(); ++r) flags.push_back(list.IsSelected(r));
  return flags;
}

const Text kSucceeded(kResultSucceeded);
const Text kFailed(kResultFailed);

TEST(RenameListTest, AppendRowReturnsPreviousCountAndAddsBareUnselectedRow) {
  SelectableList list;
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.AppendRow("a.txt"), 0);
  EXPECT_EQ(list.AppendRow("\xCE\xC4\xBC\xFE.txt"), 1);  // 文件.txt
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.CellText(1, Column::Original), "\xCE\xC4\xBC\xFE.txt");
  EXPECT_EQ(list.CellText(1, Column::New), "");
  EXPECT_EQ(list.CellText(1, Column::Result), "");
  EXPECT_FALSE(list.IsSelected(1));
}

// index is what the caller asks for and expected_index what InsertRowAt returns. They differ only
// for -1, which appends: on three rows it gives 3.
struct InsertCase {
  const char* label;
  int index;
  int expected_index;
  std::vector<Text> expected_order;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.label; }

class InsertRowAtTest : public testing::TestWithParam<InsertCase> {};

// Starts from A B C with B selected; the inserted row X must be bare and
// unselected and the old rows must keep their cells and flags.
TEST_P(InsertRowAtTest, PlacesBareRowAndShiftsOthersWithTheirFlags) {
  const InsertCase& c = GetParam();
  SelectableList list = MakeList({{"A", "a", "rA"}, {"B", "b", "rB", true}, {"C", "c", "rC"}});

  EXPECT_EQ(list.InsertRowAt(c.index, "X"), c.expected_index);

  EXPECT_EQ(Column(list, Column::Original), c.expected_order);
  EXPECT_EQ(list.CellText(c.expected_index, Column::New), "");
  EXPECT_EQ(list.CellText(c.expected_index, Column::Result), "");
  EXPECT_EQ(list.SelectedCount(), 1);
  // The place of B depends on the case, 2 for Top and 1 for BelowSelected, so it is looked up by
  // its flag, which must have moved with it.
  const int b = list.FirstSelectedRow();
  EXPECT_EQ(list.CellText(b, Column::Original), "B");
  EXPECT_EQ(list.CellText(b, Column::New), "b");
  EXPECT_EQ(list.CellText(b, Column::Result), "rB");
}

INSTANTIATE_TEST_SUITE_P(Indexes, InsertRowAtTest,
                         testing::Values(InsertCase{"Top", 0, 0, {"X", "A", "B", "C"}},
                                         InsertCase{"AboveSelected", 1, 1, {"A", "X", "B", "C"}},
                                         InsertCase{"BelowSelected", 2, 2, {"A", "B", "X", "C"}},
                                         InsertCase{"AtRowCount", 3, 3, {"A", "B", "C", "X"}},
                                         InsertCase{"Negative", -1, 3, {"A", "B", "C", "X"}}),
                         [](const testing::TestParamInfo<InsertCase>& info) {
                           // The label becomes part of the test name, so it must be unique in the
                           // suite and hold only letters, digits and underscores.
                           return info.param.label;
                         });

TEST(RenameListTest, InsertRowAtZeroIntoEmptyList) {
  SelectableList list;
  EXPECT_EQ(list.InsertRowAt(0, "A"), 0);
  EXPECT_EQ(Column(list, Column::Original), std::vector<Text>{"A"});
}

TEST(RenameListTest, CellTextOutsideTheListIsEmpty) {
  const SelectableList list = MakeList({{"A", "a", "rA"}});
  EXPECT_EQ(list.CellText(1, Column::Original), "");  // RowCount
  EXPECT_EQ(list.CellText(-1, Column::Original), "");
  // The casts build column numbers just past the last column and just before the first; they must
  // give empty text like a bad row does.
  EXPECT_EQ(list.CellText(0, static_cast<tolvane::Column>(kColumnCount)), "");
  EXPECT_EQ(list.CellText(0, static_cast<tolvane::Column>(-1)), "");
  EXPECT_EQ(SelectableList().CellText(0, Column::Original), "");
}

TEST(RenameListTest, CellTextGivesWholeTextOfAnyLength) {
  SelectableList list = MakeList({{"A"}});
  const Text long_name(100000, 'x');
  list.SetCellText(0, Column::New, long_name);
  EXPECT_EQ(list.CellText(0, Column::New), long_name);
}

TEST(RenameListTest, SetCellTextChangesOnlyThatCell) {
  SelectableList list = MakeList({{"A", "a", "rA", true}, {"B", "b", "rB"}});
  list.SetCellText(0, Column::New, "z");
  EXPECT_EQ(Column(list, Column::Original), (std::vector<Text>{"A", "B"}));
  EXPECT_EQ(Column(list, Column::New), (std::vector<Text>{"z", "b"}));
  EXPECT_EQ(Column(list, Column::Result), (std::vector<Text>{"rA", "rB"}));
  EXPECT_EQ(Flags(list), (std::vector<bool>{true, false}));
}

TEST(RenameListTest, WritesOutsideTheListChangeNothing) {
  // The flags are chosen so that clamping would show: SelectRow(2) pulled back to row 1 would
  // select B, and DeselectRow(-1) pulled up to row 0 would clear A.
  SelectableList list = MakeList({{"A", "a", "rA", true}, {"B", "b", "rB"}});
  list.SetCellText(2, Column::Original, "X");
  list.SetCellText(-1, Column::Original, "X");
  list.SetCellText(0, static_cast<tolvane::Column>(kColumnCount), "X");
  list.DeleteRow(2);
  list.DeleteRow(-1);
  list.SelectRow(2);
  list.SelectRow(-1);
  list.DeselectRow(2);
  list.DeselectRow(-1);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(Column(list, Column::Original), (std::vector<Text>{"A", "B"}));
  EXPECT_EQ(Column(list, Column::New), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(Column(list, Column::Result), (std::vector<Text>{"rA", "rB"}));
  EXPECT_EQ(Flags(list), (std::vector<bool>{true, false}));
}

TEST(RenameListTest, DeleteRowAboveSelectedRowKeepsItSelectedOneHigher) {
  SelectableList list = MakeList({{"A"}, {"B"}, {"C", "c", "rC", true}, {"D"}});
  list.DeleteRow(0);
  EXPECT_EQ(Column(list, Column::Original), (std::vector<Text>{"B", "C", "D"}));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(list.CellText(1, Column::New), "c");
  EXPECT_EQ(list.CellText(1, Column::Result), "rC");
}

TEST(RenameListTest, DeleteAllRowsEmptiesTheList) {
  SelectableList list = MakeList({{"A", "", "", true}, {"B"}});
  list.DeleteAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedCount(), 0);
  EXPECT_EQ(list.FirstSelectedRow(), -1);
}

TEST(RenameListTest, SelectionQueries) {
  SelectableList list = MakeList({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  EXPECT_EQ(list.FirstSelectedRow(), -1);
  EXPECT_TRUE(list.SelectedRows().empty());
  EXPECT_EQ(list.SelectedCount(), 0);

  // Selected in the order 5, 2 on purpose: the queries answer in row order, not in the order of
  // selection.
  list.SelectRow(5);
  list.SelectRow(2);
  EXPECT_EQ(list.FirstSelectedRow(), 2);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{2, 5}));

  list.SelectRow(0);  // the selection grows
  list.SelectRow(2);  // selecting twice changes nothing
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(list.SelectedCount(), 3);

  list.DeselectRow(0);
  list.DeselectRow(3);  // not selected: nothing to clear
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{2, 5}));
}

// Only the original name varies after a commit, so it is the one expected value; the other cells
// must end up empty and the flag must stay as it was in before.
struct CommitCase {
  const char* label;
  RowSetup before;
  Text expected_original;
};

void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.label; }

class CommitSucceededRowsTest : public testing::TestWithParam<CommitCase> {};

TEST_P(CommitSucceededRowsTest, TakesTheNameABatchGaveAndEmptiesTheRest) {
  const CommitCase& c = GetParam();
  SelectableList list = MakeList({c.before});
  CommitSucceededRows(list);
  // Fatal, since the checks below read row 0.
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.CellText(0, Column::Original), c.expected_original);
  EXPECT_EQ(list.CellText(0, Column::New), "");
  EXPECT_EQ(list.CellText(0, Column::Result), "");
  // The name must be used up by the commit; left behind, it would overwrite the original again at
  // the next commit.
  EXPECT_EQ(list.RenamedTo(0), "");
  EXPECT_EQ(list.IsSelected(0), c.before.selected);
}

// The last field of the row is the name a batch gave; where it is left out there was none. It
// alone decides: RenamedThenFailedRetry ends as new.txt although its result word is the failed
// one, and SucceededWordWithoutRename keeps old.txt in spite of the succeeded word.
INSTANTIATE_TEST_SUITE_P(
    Results, CommitSucceededRowsTest,
    testing::Values(
        CommitCase{"Renamed", {"old.txt", "new.txt", kSucceeded, false, "new.txt"}, "new.txt"},
        CommitCase{"RenamedDoubleByte",
                   {"old.txt", "\xD0\xC2.txt", kSucceeded, true, "\xD0\xC2.txt"},  // 新.txt
                   "\xD0\xC2.txt"},
        // A pass rewrote NewName after the batch: the disk still has the old proposal.
        CommitCase{"RenamedThenNewNameRewritten",
                   {"old.txt", "other.txt", kSucceeded, false, "new.txt"},
                   "new.txt"},
        CommitCase{
            "RenamedThenNewNameEmptied", {"old.txt", "", kSucceeded, false, "new.txt"}, "new.txt"},
        // A second batch marked it "失败" without touching it: it is still renamed.
        CommitCase{
            "RenamedThenFailedRetry", {"old.txt", "new.txt", kFailed, false, "new.txt"}, "new.txt"},
        // A move left a "成功" behind on a row no batch renamed.
        CommitCase{"SucceededWordWithoutRename", {"old.txt", "new.txt", kSucceeded}, "old.txt"},
        CommitCase{"Failed", {"old.txt", "new.txt", kFailed}, "old.txt"},
        CommitCase{"NoBatch", {"old.txt", "new.txt", ""}, "old.txt"},
        CommitCase{"OtherText", {"old.txt", "new.txt", "ok"}, "old.txt"}),
    [](const testing::TestParamInfo<CommitCase>& info) { return info.param.label; });

TEST(RenameListTest, CommitSucceededRowsOnEmptyListDoesNothing) {
  SelectableList list;
  CommitSucceededRows(list);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(RenameListTest, CommitSucceededRowsKeepsOrderAndSelection) {
  // A and C carry a given name, B and D do not, and the selected rows are one of each, so the
  // flags cannot simply follow the commit.
  SelectableList list = MakeList({{"A", "a", kSucceeded, true, "a"},
                                  {"B", "b", kFailed},
                                  {"C", "c", kSucceeded, false, "c"},
                                  {"D", "d", "", true}});
  CommitSucceededRows(list);
  EXPECT_EQ(Column(list, Column::Original), (std::vector<Text>{"a", "B", "c", "D"}));
  EXPECT_EQ(Column(list, Column::New), (std::vector<Text>{"", "", "", ""}));
  EXPECT_EQ(Column(list, Column::Result), (std::vector<Text>{"", "", "", ""}));
  EXPECT_EQ(Flags(list), (std::vector<bool>{true, false, false, true}));
}

TEST(RenameListTest, RenamedToStaysWithItsRowUntilCommittedOrListedAgain) {
  SelectableList list = MakeList({{"A"}, {"B", "", "", false, "b"}, {"C", "", "", false, "c"}});
  EXPECT_EQ(list.RenamedTo(0), "");
  EXPECT_EQ(list.RenamedTo(3), "");
  EXPECT_EQ(list.RenamedTo(-1), "");

  list.InsertRowAt(0, "X");  // rows below it keep theirs
  // The rows were X A B C after the insert and are X A C now, so the name of C, first at row 2,
  // moved to 3 and back to 2.
  list.DeleteRow(2);         // B
  EXPECT_EQ(list.RenamedTo(0), "");
  EXPECT_EQ(list.RenamedTo(2), "c");

  list.SetRenamedTo(2, "c2");  // a later name replaces the earlier one
  list.SetRenamedTo(0, "x");
  list.SetRenamedTo(1, "a");
  list.SetRenamedTo(1, "");  // forgotten
  // Row 3 is one past the end, so this must be ignored like the other writes outside the list.
  list.SetRenamedTo(3, "nowhere");
  // Taken before the commit, so the last check can show that committing and emptying the list
  // leave the copy's names alone.
  const SelectableList copy = list;
  EXPECT_EQ(copy.RenamedTo(0), "x");
  EXPECT_EQ(copy.RenamedTo(1), "");
  EXPECT_EQ(copy.RenamedTo(2), "c2");

  // Row 1 had its name set and then emptied, so it counts as not renamed and keeps A.
  CommitSucceededRows(list);
  EXPECT_EQ(Column(list, Column::Original), (std::vector<Text>{"x", "A", "c2"}));
  list.DeleteAllRows();
  list.AppendRow("A");
  // A fresh row must not inherit the name that an earlier row at the same index had.
  EXPECT_EQ(list.RenamedTo(0), "");
  EXPECT_EQ(copy.RenamedTo(2), "c2");
}

}  // namespace
}  // namespace tolvane
