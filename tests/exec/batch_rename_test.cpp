/*
 * Runs whole batches on real files in a temporary folder and compares what the batch claims with
 * what it did. A typical test writes files, builds a RenameList of old and new names, calls
 * BatchRename directly or through the fixture's Run, then checks the Result column, the tree on
 * disk, the record file and the returned outcome against each other. The fixture's clock is shared
 * by the batches of a test, so the number given to RecordLineBytes also shows how many times it
 * was read before that line. Outcomes then go on to ReportBatchOutcome with a fake desktop, to
 * UndoBatch or to CommitSucceededRows.
 */
#include "exec/batch_rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "batch_fixture.h"
#include "exec/undo.h"
#include "platform/forwarding_file_system.h"
#include "support/fake_desktop.h"
#include "support/platform_facts.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

using testing::BatchRenameTest;
using testing::FakeDesktop;
using testing::kFailed;
using testing::kSucceeded;
using testing::kUtf8Arrow;
using testing::kUtf8Separator;
using testing::ListOf;
using testing::PathFromUtf8;
using testing::ReadFile;
using testing::RecordBytes;
using testing::RecordLineBytes;
using testing::ResultsOf;
using testing::TreeOf;
using testing::WriteFile;
namespace fs = std::filesystem;

TEST_F(BatchRenameTest, RenamesEveryRowAndAppendsOneTimedLinePerSuccess) {
  WriteFile(work_ / "a.txt", "A");
  WriteFile(work_ / "b.txt", "B");
  WriteFile(work_ / "c.txt", "C");
  RenameList list = ListOf({{"a.txt", "x.txt"}, {"b.txt", "y.txt"}, {"c.txt", "z.txt"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kSucceeded, kSucceeded, kSucceeded}));
  // The content of each file was chosen to follow it: A under x.txt shows that the entry was
  // moved, where a check of names alone would also accept swapped or newly made files.
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"x.txt", "A"}, {"y.txt", "B"}, {"z.txt", "C"}}));
  // The names stay in the row until the next commit.
  EXPECT_EQ(list.CellText(0, Column::Original), "a.txt");
  EXPECT_EQ(list.CellText(0, Column::New), "x.txt");
  // A batch's block is one CR LF followed by a line per success. The numbers 0, 1, 2 are
  // successive clock readings, so this also checks that the lines stand in row order and that each
  // rename took exactly one reading.
  EXPECT_EQ(Record(), "\r\n" + RecordLineBytes(0, "a.txt", "x.txt") +
                          RecordLineBytes(1, "b.txt", "y.txt") +
                          RecordLineBytes(2, "c.txt", "z.txt"));
  EXPECT_EQ(outcome.succeeded, 3);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_TRUE(outcome.recordAttempted);
  EXPECT_TRUE(outcome.recordWritten);
  EXPECT_EQ(outcome.recordPath, fileSystem_->RecordFilePath());

  FakeDesktop desktop;
  ReportBatchOutcome(outcome, desktop);
  EXPECT_TRUE(desktop.messageBoxes.empty());
}

// With no rows there is not even the CR LF that opens a block, so no record file appears, and the
// closing progress report that a longer list gets is left out too.
TEST_F(BatchRenameTest, EmptyListTouchesNothing) {
  RenameList list;
  int progressCalls = 0;
  const BatchOutcome outcome = Run(list, [&](int, int) { ++progressCalls; });

  EXPECT_EQ(outcome.succeeded + outcome.failed, 0);
  EXPECT_FALSE(outcome.recordAttempted);
  EXPECT_FALSE(RecordExists());
  EXPECT_EQ(progressCalls, 0);
}

// One batch over a prepared directory: what each row reads afterwards and
// what the disk holds. Files are "name" -> content, folders "<dir>".
struct RefusalCase {
  // Names the case in the test's own name, so gtest requires it to be unique and made of letters,
  // digits or underscores.
  const char* label;
  std::map<std::string, std::string> before;
  // Old and new name of each row, in list order. They are Text, so names beyond ASCII are given in
  // GB18030 here, while the keys of before and after are UTF-8.
  std::vector<std::pair<Text, Text>> rows;
  std::vector<Text> results;
  // The whole tree expected afterwards, not just the changes: an entry missing here or left over
  // on disk fails the case.
  std::map<std::string, std::string> after;
  std::vector<RenameFault> faults;  // each row's, None for a success
};

using F = RenameFault;

class BatchRenameCaseTest : public BatchRenameTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BatchRenameCaseTest, LeavesTheDiskAsExpected) {
  const RefusalCase& c = GetParam();
  // The map iterates in sorted order, so a folder comes before what it holds: "d" is made before
  // "d/inner" is written into it.
  for (const auto& [name, content] : c.before) {
    if (content == "<dir>") {
      fs::create_directory(work_ / PathFromUtf8(name));
    } else {
      WriteFile(work_ / PathFromUtf8(name), content);
    }
  }
  RenameList list = ListOf(c.rows);

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(ResultsOf(list), c.results);
  EXPECT_EQ(TreeOf(work_), c.after);
  // A failed row keeps the reason its refusal gave, for its Result's tooltip.
  std::vector<RenameFault> faults;
  // ResultNote counts from 1 into outcome.failures, and 0 means that the row has no failure. A
  // note of 2 therefore reads failures[1]; at() throws if a note points past the end, instead of
  // reading stray memory.
  for (int r = 0; r < list.RowCount(); ++r) {
    const std::uint32_t note = list.ResultNote(r);
    faults.push_back(note == 0 ? RenameFault::None : outcome.failures.at(note - 1).fault);
  }
  EXPECT_EQ(faults, c.faults);
  // Rows without a new name are counted apart from the real failures.
  const auto count = [&](auto wanted) {
    // Counts come from the expected faults, so a case need not state them.
    // EmptyNewNamesBesideACollision lists NoNewName, TargetExists, NoNewName, None, which gives
    // withoutNewName 2, failed 1 and succeeded 1. Rows without a new name still have an entry in
    // failures, though failed leaves them out.
    return static_cast<int>(std::count_if(c.faults.begin(), c.faults.end(), wanted));
  };
  EXPECT_EQ(outcome.withoutNewName, count([](F f) { return f == F::NoNewName; }));
  EXPECT_EQ(outcome.failed, count([](F f) { return f != F::None && f != F::NoNewName; }));
  EXPECT_EQ(outcome.succeeded, count([](F f) { return f == F::None; }));
  // Nothing escaped the work directory.
  EXPECT_EQ(TreeOf(tree_.Root()).size(), 2 + c.after.size() + (RecordExists() ? 1 : 0));
  // Recording hangs on at least one success: a batch in which every row is refused must neither
  // attempt the record nor create its file.
  EXPECT_EQ(outcome.recordAttempted, outcome.succeeded > 0);
  EXPECT_EQ(RecordExists(), outcome.succeeded > 0);
}

// Order matters in several cases. In ChainBlockedByARowThatFails a→b waits for b→c, which is
// refused because c exists, so b is still taken when a's turn comes and both rows fail. In
// EmptyNewNamesBesideACollision the row of d proposes nothing and so never frees d, and b→d is
// refused. The 300 characters of NewNameTooLong exceed the 255 that common file systems allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRenameCaseTest,
    ::testing::Values(
        // Nothing proposed: not tried, and not counted as a failure.
        RefusalCase{
            "EmptyNewName", {{"a", "A"}}, {{"a", ""}}, {kFailed}, {{"a", "A"}}, {F::NoNewName}},
        RefusalCase{"EmptyNewNamesBesideACollision",
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}},
                    {{"a", ""}, {"b", "d"}, {"d", ""}, {"c", "e"}},
                    {kFailed, kFailed, kFailed, kSucceeded},
                    {{"a", "A"}, {"b", "B"}, {"d", "D"}, {"e", "C"}},
                    {F::NoNewName, F::TargetExists, F::NoNewName, F::None}},
        RefusalCase{"SameTargetFirstRowWins",
                    {{"a", "A"}, {"b", "B"}},
                    {{"a", "t"}, {"b", "t"}},
                    {kSucceeded, kFailed},
                    {{"t", "A"}, {"b", "B"}},
                    {F::None, F::TargetExists}},
        // b is freed first, by the row below, which the batch sees.
        RefusalCase{"ChainWaitsForItsOwnNextRow",
                    {{"a", "A"}, {"b", "B"}},
                    {{"a", "b"}, {"b", "c"}},
                    {kSucceeded, kSucceeded},
                    {{"b", "A"}, {"c", "B"}},
                    {F::None, F::None}},
        // b's own row fails, so b is held when a's turn comes after it.
        RefusalCase{"ChainBlockedByARowThatFails",
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}},
                    {{"a", "b"}, {"b", "c"}},
                    {kFailed, kFailed},
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}},
                    {F::TargetExists, F::TargetExists}},
        // The list is a preview: the target may have appeared since.
        RefusalCase{"TargetAppearedAfterPreview",
                    {{"a", "A"}, {"b", "keep"}},
                    {{"a", "b"}},
                    {kFailed},
                    {{"a", "A"}, {"b", "keep"}},
                    {F::TargetExists}},
        RefusalCase{"TargetIsAFolder",
                    {{"a", "A"}, {"d", "<dir>"}},
                    {{"a", "d"}},
                    {kFailed},
                    {{"a", "A"}, {"d", "<dir>"}},
                    {F::TargetExists}},
        RefusalCase{"SourceGone", {}, {{"gone", "x"}}, {kFailed}, {}, {F::SourceMissing}},
        RefusalCase{"FoldersRenameLikeFiles",
                    {{"d", "<dir>"}, {"d/inner", "I"}},
                    {{"d", "e"}},
                    {kSucceeded},
                    {{"e", "<dir>"}, {"e/inner", "I"}},
                    {F::None}},
        RefusalCase{"SlashInNewName",
                    {{"a", "A"}, {"sub", "<dir>"}},
                    {{"a", "sub/a"}, {"a", "/tmp/a"}},
                    {kFailed, kFailed},
                    {{"a", "A"}, {"sub", "<dir>"}},
                    {F::InvalidName, F::InvalidName}},
        RefusalCase{"DotsInNewName",
                    {{"a", "A"}},
                    {{"a", ".."}, {"a", "../a"}, {"a", "."}},
                    {kFailed, kFailed, kFailed},
                    {{"a", "A"}},
                    {F::InvalidName, F::InvalidName, F::InvalidName}},
        RefusalCase{"NewNameTooLong",
                    {{"a", "A"}},
                    {{"a", Text(300, 'x')}},
                    {kFailed},
                    {{"a", "A"}},
                    {F::NameTooLong}},
        // 甲乙.txt → 报告.txt, Text in GB18030, the disk in UTF-8.
        RefusalCase{"DoubleByteNames",
                    {{"甲乙.txt", "A"}},
                    {{"\xBC\xD7\xD2\xD2.txt", "\xB1\xA8\xB8\xE6.txt"}},
                    {kSucceeded},
                    {{"报告.txt", "A"}},
                    {F::None}}),
    [](const auto& info) { return std::string(info.param.label); });

// Between the presses a pass proposes a new name for the renamed row, and
// a new file takes its old name: renaming from that name would move the
// newcomer. The row fails untouched; the row refused before is retried.
// A file system that, like a case-only change whose way on and way back
// were both taken meanwhile, leaves an entry under its step's free name:
// the rename the file system did reaches the record, the row and the
// journal, though the row reads 失败.
TEST_F(BatchRenameTest, AnEntryLeftAsideOnItsWayIsRecordedAndCanBeTakenBack) {
  // Stands between the batch and the real file system and changes only the answer for A.txt; the
  // other rename goes through as usual, which shows that the batch carries on after such a fault.
  struct LeavesAside final : ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      if (oldName != "A.txt") return Next().RenameEntry(directory, oldName, newName);
      // The entry really moves on disk, to the step name numbered 3. The status returned below
      // carries the same 3, from which the batch has to work out the name the entry now has; with
      // different numbers the record and the journal would name an entry that does not exist.
      if (!Next().RenameEntry(directory, oldName, CaseStepName(oldName, 3))) return {};
      return {RenameFault::LeftAside, 3};
    }
  } leavesAside(*fileSystem_);
  WriteFile(work_ / "A.txt", "A");
  WriteFile(work_ / "b.txt", "B");
  RenameList list = ListOf({{"A.txt", "a.txt"}, {"b.txt", "c.txt"}});

  // Called directly because the batch needs the wrapper as its file system. std::ref hands over
  // the fixture's clock itself, not a copy, so the undo below continues from the readings used
  // here.
  const BatchOutcome outcome =
      BatchRename(directory_, list, leavesAside, std::ref(clock_), {}, {}, {});

  EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kFailed, kSucceeded}));
  EXPECT_EQ(outcome.failures.front().fault, RenameFault::LeftAside);
  EXPECT_EQ(list.RenamedTo(0), "A.txt.tolvane-case-3");
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"A.txt.tolvane-case-3", "A"}, {"c.txt", "B"}}));
  EXPECT_EQ(Record(), "\r\n" + RecordLineBytes(0, "A.txt", "A.txt.tolvane-case-3") +
                          RecordLineBytes(1, "b.txt", "c.txt"));
  // The journal holds both rows although one reads as failed: it follows what moved on disk, not
  // the word in the Result column.
  ASSERT_EQ(outcome.journal.Count(), 2U);
  EXPECT_EQ(outcome.journal.NewName(0), "A.txt.tolvane-case-3");

  // The undo takes its names from the journal alone, so the entry under the step name goes back to
  // A.txt just as c.txt goes back to b.txt.
  const UndoOutcome undone = UndoBatch(outcome.journal, *fileSystem_, std::ref(clock_));
  EXPECT_EQ(undone.returned.size(), 2U);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"A.txt", "A"}, {"b.txt", "B"}}));
}

TEST_F(BatchRenameTest, SecondPressLeavesRenamedRowsAloneAndRetriesTheOthers) {
  WriteFile(work_ / "a", "A");
  RenameList list = ListOf({{"a", "b"}, {"c", "d"}});
  ASSERT_EQ(Run(list).succeeded, 1);
  // RenamedTo keeps the name a row's entry really reached and stays empty for a row that was
  // refused. The next press and the commit depend on it, since the cells can be edited in between.
  EXPECT_EQ(list.RenamedTo(0), "b");
  EXPECT_EQ(list.RenamedTo(1), "");
  const std::string recordAfterFirst = Record();
  list.SetCellText(0, Column::New, "e");
  WriteFile(work_ / "a", "newcomer");
  // The source that was missing at the first press now exists, so row 1 can succeed when it is
  // tried again.
  WriteFile(work_ / "c", "C");

  const BatchOutcome second = Run(list);

  EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kFailed, kSucceeded}));
  EXPECT_EQ(second.failed, 1);
  EXPECT_EQ(second.failures.at(list.ResultNote(0) - 1).fault, RenameFault::AlreadyRenamed);
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"a", "newcomer"}, {"b", "A"}, {"d", "C"}}));
  // The reading number is 1, right after the 0 of the first press: the row refused as already
  // renamed neither read the clock nor left a line.
  EXPECT_EQ(Record(), recordAfterFirst + "\r\n" + RecordLineBytes(1, "c", "d"));
  EXPECT_EQ(list.RenamedTo(0), "b");
  EXPECT_EQ(list.RenamedTo(1), "d");

  // The commit takes what each batch did, not what the cells say now.
  CommitSucceededRows(list);
  // Row 0 becomes b although its New cell says e and its last Result is a failure, because the
  // first press moved the entry to b and nothing has moved it since.
  EXPECT_EQ(list.CellText(0, Column::Original), "b");
  EXPECT_EQ(list.CellText(1, Column::Original), "d");
}

TEST_F(BatchRenameTest, DoubleByteNamesReachTheRecordInTheSystemsEncoding) {
  WriteFile(work_ / PathFromUtf8("甲乙.txt"), "A");
  RenameList list = ListOf({{"\xBC\xD7\xD2\xD2.txt", "\xB1\xA8\xB8\xE6.txt"}});  // 甲乙 → 报告

  Run(list);

  EXPECT_EQ(Record(), "\r\n" + RecordLineBytes(0, "甲乙.txt", "报告.txt"));
}

TEST_F(BatchRenameTest, EveryLineCarriesTheTimeReadForIt) {
  // Readings that repeat, and that differ in one field only.
  const std::vector<DateTime> readings = {{2015, 5, 26, 2, 27, 0},
                                          {2015, 5, 26, 2, 28, 0},
                                          {2015, 5, 26, 2, 28, 0},
                                          {2015, 5, 26, 3, 28, 0},
                                          {2015, 6, 26, 3, 28, 0}};
  // Captured by reference and advanced once per reading. Five rows use up the five readings; a
  // sixth would make at() throw, so a batch that reads the clock more than once per rename cannot
  // pass.
  std::size_t next = 0;
  RenameList list;
  for (char name = 'a'; name <= 'e'; ++name) {
    WriteFile(work_ / std::string(1, name), "");
    list.SetCellText(list.AppendRow(std::string(1, name)), Column::New, std::string(1, name) + "2");
  }

  BatchRename(directory_, list, *fileSystem_, [&] { return readings.at(next++); });

  auto line = [](const std::string& time, const std::string& name) {
    return RecordBytes(time + kUtf8Separator + name + kUtf8Arrow + name + "2\r\n");
  };
  // Lines b and c bear the same time because their readings are equal; d differs in the hour and e
  // in the month. A line that reused an earlier text when only one field had changed would show up
  // here.
  EXPECT_EQ(Record(), "\r\n" + line("2015年5月26日2时27分", "a") +
                          line("2015年5月26日2时28分", "b") + line("2015年5月26日2时28分", "c") +
                          line("2015年5月26日3时28分", "d") + line("2015年6月26日3时28分", "e"));
}

TEST_F(BatchRenameTest, EachBatchAppendsItsOwnBlockAndFailuresAddNoLine) {
  WriteFile(work_ / "a", "A");
  WriteFile(work_ / "b", "B");
  RenameList first = ListOf({{"a", "a2"}, {"missing", "m2"}});
  RenameList second = ListOf({{"b", "b2"}});

  Run(first);
  Run(second);

  // The missing file takes no clock reading, so the second batch's line has number 1, not 2. The
  // second CR LF opens that batch's own block.
  EXPECT_EQ(Record(),
            "\r\n" + RecordLineBytes(0, "a", "a2") + "\r\n" + RecordLineBytes(1, "b", "b2"));
}

TEST_F(BatchRenameTest, UnwritableRecordIsReportedWithItsPath) {
  // A folder where the record file should be: no write can succeed, even as root.
  fs::create_directory(fileSystem_->RecordFilePath());
  WriteFile(work_ / "a", "A");
  RenameList list = ListOf({{"a", "b"}});

  const BatchOutcome outcome = Run(list);

  // Losing the record does not undo the rename or turn the row into a failure; only the outcome
  // and the error box tell of it.
  EXPECT_EQ(ResultsOf(list), std::vector<Text>{kSucceeded});
  EXPECT_TRUE(outcome.recordAttempted);
  EXPECT_FALSE(outcome.recordWritten);
  EXPECT_EQ(outcome.recordPath, fileSystem_->RecordFilePath());

  FakeDesktop desktop;
  ReportBatchOutcome(outcome, desktop);
  ASSERT_EQ(desktop.messageBoxes.size(), 1U);
  // 重命名已完成，但记录文件写入失败：\r\n<path>
  EXPECT_EQ(desktop.messageBoxes[0].text,
            "\xD6\xD8\xC3\xFC\xC3\xFB\xD2\xD1\xCD\xEA\xB3\xC9\xA3\xAC\xB5\xAB\xBC\xC7\xC2\xBC\xCE"
            "\xC4\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC\xA3\xBA\r\n" +
                outcome.recordPath);
  EXPECT_EQ(desktop.messageBoxes[0].flags, kMessageError);
  EXPECT_EQ(desktop.messageBoxes[0].title, "\xB4\xED\xCE\xF3");  // 错误
}

TEST_F(BatchRenameTest, ReadOnlyRecordDirectoryIsReported) {
  // Read and execute without write: the folder can still be entered and listed, but no file can be
  // created in it. The probe below tries this for real, since root is not held by these bits.
  fs::permissions(recordDirectory_, fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  if (std::ofstream(recordDirectory_ / "probe")) {
    GTEST_SKIP() << "read-only folders do not bind this user (root, or Windows)";
  }
  WriteFile(work_ / "a", "A");
  RenameList list = ListOf({{"a", "b"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_TRUE(outcome.recordAttempted);
  EXPECT_FALSE(outcome.recordWritten);
  FakeDesktop desktop;
  ReportBatchOutcome(outcome, desktop);
  EXPECT_EQ(desktop.messageBoxes.size(), 1U);
}

TEST_F(BatchRenameTest, ReportsProgressNowAndThenAndAtTheEnd) {
  RenameList list;
  for (int i = 0; i < 40; ++i) list.AppendRow("missing" + std::to_string(i));
  std::vector<std::pair<int, int>> calls;

  Run(list, [&](int done, int total) { calls.emplace_back(done, total); });

  // A report comes after every 16 rows and once more at the end, so 40 rows give 16, 32 and 40.
  // Rows that fail count as done like the others.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{16, 40}, {32, 40}, {40, 40}}));
}

// Stopped after the first progress report: the rows reported are done and
// recorded, the rest untried, with no word left from an earlier batch.
TEST_F(BatchRenameTest, StopEndsTheBatchBetweenRowsAndLeavesLaterRowsUntried) {
  RenameList list;
  for (int i = 0; i < 20; ++i) {
    const std::string name = std::to_string(i);
    WriteFile(work_ / ("f" + name), name);
    list.SetCellText(list.AppendRow("f" + name), Column::New, "g" + name);
  }
  // A word left from an earlier batch, placed on a row this batch will not reach. It must be gone
  // afterwards, or the row would look as if it had been tried now.
  list.SetCellText(19, Column::Result, kFailed);
  std::stop_source stop;
  int reportedDone = 0;
  const BatchProgress progress = [&](int done, int) {
    reportedDone = done;
    // Asked for from inside the progress callback, so the stop falls at a known place: after 16
    // finished rows and before the 17th is touched.
    stop.request_stop();
  };

  const BatchOutcome outcome =
      BatchRename(directory_, list, *fileSystem_, std::ref(clock_), progress, {}, stop.get_token());

  ASSERT_EQ(reportedDone, 16);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.succeeded, 16);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_EQ(outcome.rows.size(), 16U);
  EXPECT_EQ(outcome.journal.Count(), 16U);
  std::vector<Text> results(16, kSucceeded);
  // Adds four empty texts for rows 16 to 19, the Result expected of rows that were not tried.
  results.resize(20);
  EXPECT_EQ(ResultsOf(list), results);
  std::map<std::string, std::string> tree;
  std::string record = "\r\n";
  // Builds the expected disk and record together: g0 to g15 are renamed and have lines with
  // readings 0 to 15, while f16 to f19 keep their names and have none.
  for (int i = 0; i < 20; ++i) {
    const std::string name = std::to_string(i);
    tree[(i < 16 ? "g" : "f") + name] = name;
    if (i < 16) record += RecordLineBytes(i, "f" + name, "g" + name);
  }
  EXPECT_EQ(TreeOf(work_), tree);
  EXPECT_EQ(Record(), record);
  EXPECT_TRUE(outcome.recordWritten);
}

// Uses outcomes filled in by hand, without a disk or a batch. Failed rows alone raise no box,
// because the list already shows them; a box needs a record that was attempted and not written.
TEST(ReportBatchOutcomeTest, StaysSilentUnlessARecordWasLost) {
  BatchOutcome nothingDone;
  nothingDone.failed = 3;
  BatchOutcome recorded;
  recorded.succeeded = 2;
  recorded.recordAttempted = true;
  recorded.recordWritten = true;
  recorded.recordPath = "/r/jl.txt";
  const BatchOutcome quiet[] = {BatchOutcome{}, nothingDone, recorded};
  for (const BatchOutcome& outcome : quiet) {
    FakeDesktop desktop;
    ReportBatchOutcome(outcome, desktop);
    EXPECT_TRUE(desktop.messageBoxes.empty());
  }
}

}  // namespace
}  // namespace tolvane
