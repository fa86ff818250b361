#include "session/rename_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "../exec/temp_tree.h"
#include "platform/linux/file_system.h"
#include "support/fat_mount.h"
#include "support/slow_file_system.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::SlowFileSystem;
using testing::TreeOf;
using testing::WriteFile;
using Texts = std::vector<Text>;
using Tree = std::map<std::string, std::string>;

const Text kSucceeded(kResultSucceeded);
const Text kFailed(kResultFailed);

// A session over two real folders, one and two; each file holds its own
// first name, so a tree shows which entry went where.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    fs::create_directory(one_);
    fs::create_directory(two_);
  }

  void MakeFiles(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteFile(folder / name, name);
  }
  void ChooseFiles(const fs::path& folder) {
    ASSERT_TRUE(session_.Choose(Text(folder.string()), true, false));
  }
  // InsertModeRadio with AppendCheck: text after each base name.
  void Append(const Text& text) {
    InsertSettings settings;
    settings.modeChecked = true;
    settings.text = text;
    settings.positionText = "0";
    settings.append = true;
    ASSERT_TRUE(session_.ApplyRule(settings).rowsWritten);
  }
  [[nodiscard]] Texts Column(tolvane::Column column) const {
    Texts cells;
    for (int r = 0; r < session_.List().RowCount(); ++r) {
      cells.emplace_back(session_.List().CellText(r, column));
    }
    return cells;
  }
  [[nodiscard]] std::vector<ForecastVerdict> Verdicts() {
    std::vector<ForecastVerdict> verdicts;
    for (int r = 0; r < session_.List().RowCount(); ++r) {
      verdicts.push_back(session_.ForecastOf(r).verdict);
    }
    return verdicts;
  }

  testing::TempTree tree_;
  fs::path one_ = tree_.Root() / "one";
  fs::path two_ = tree_.Root() / "two";
  LinuxFileSystem fileSystem_{Text(tree_.Root().string())};
  RenameSession session_{fileSystem_, [] { return DateTime{2015, 5, 26, 2, 27, 39}; }};
};

// Chooses folder's files in session and gives every row "_x" at its end.
void ChooseAndAppendX(RenameSession& session, const fs::path& folder) {
  ASSERT_TRUE(session.Choose(Text(folder.string()), true, false));
  InsertSettings settings;
  settings.modeChecked = true;
  settings.text = "_x";
  settings.positionText = "0";
  settings.append = true;
  ASSERT_TRUE(session.ApplyRule(settings).rowsWritten);
}

TEST_F(SessionTest, ExecuteReturnsItsJournalAndEachRowsResult) {
  MakeFiles(one_, {"a.txt", "b.txt", "b_1.txt"});
  ChooseFiles(one_);
  Append("_1");
  fs::create_directory(one_ / "a_1.txt");  // in the folder, not in the list
  const BatchOutcome outcome = session_.Execute();
  EXPECT_EQ(outcome.rows, (std::vector<RowResult>{RowResult::Failed, RowResult::Succeeded,
                                                  RowResult::Succeeded}));
  // b_1.txt frees its name before b.txt takes it.
  ASSERT_EQ(outcome.journal.Count(), 2U);
  EXPECT_EQ(outcome.journal.directory, Text(one_.string() + "/"));
  EXPECT_EQ(outcome.journal.OldName(0), "b_1.txt");
  EXPECT_EQ(outcome.journal.NewName(0), "b_1_1.txt");
  EXPECT_EQ(outcome.journal.OldName(1), "b.txt");
  EXPECT_EQ(outcome.journal.NewName(1), "b_1.txt");
  EXPECT_EQ(Column(Column::Result), (Texts{kFailed, kSucceeded, kSucceeded}));
}

// The forecast follows every change of the rows and of the folder: the
// batch's own renames, a new listing, an undo.
TEST_F(SessionTest, ForecastIsWorkedOutAgainAfterEveryChange) {
  MakeFiles(one_, {"a.txt", "b.txt"});
  ChooseFiles(one_);
  // Nothing proposed yet: not tried, so no failure either.
  EXPECT_EQ(session_.FailingCount(), 0);
  EXPECT_EQ(session_.RowsWithoutNewName(), 2);
  Append("_1");
  EXPECT_EQ(session_.RowsWithoutNewName(), 0);
  EXPECT_EQ(Verdicts(),
            (std::vector<ForecastVerdict>{ForecastVerdict::Succeeds, ForecastVerdict::Succeeds}));
  WriteFile(one_ / "b_1.txt", "other");  // unseen until the folder is read again
  EXPECT_EQ(session_.FailingCount(), 0);

  // A folder, not listed, holds b_1.txt's new name, so b_1.txt cannot free
  // its own for b.txt.
  fs::create_directory(one_ / "b_1_1.txt");
  session_.Refresh(false);
  Append("_1");
  const std::vector<ForecastVerdict> blocked = {
      ForecastVerdict::Succeeds, ForecastVerdict::TargetExists, ForecastVerdict::TargetExists};
  EXPECT_EQ(Verdicts(), blocked);
  static_cast<void>(session_.Execute());
  EXPECT_EQ(Verdicts(), (std::vector<ForecastVerdict>{ForecastVerdict::AlreadyRenamed,
                                                      ForecastVerdict::TargetExists,
                                                      ForecastVerdict::TargetExists}));
  EXPECT_EQ(session_.FailingCount(), 2);  // the renamed row is done, not failing
  ASSERT_TRUE(session_.Undo());
  fs::remove(one_ / "b_1_1.txt");
  session_.Refresh(false);
  // Back under their old names, and the folder read anew: a_1.txt is free
  // again, and with the folder gone b_1.txt frees its name for b.txt.
  Append("_1");
  EXPECT_EQ(Column(Column::Original), (Texts{"a.txt", "b.txt", "b_1.txt"}));
  EXPECT_EQ(Verdicts(), std::vector<ForecastVerdict>(3, ForecastVerdict::Succeeds));
}

// What the forecast found of the OriginalNames outlives a pass, which
// rewrites NewName alone, and not a move, which takes the names elsewhere.
// Folders listed where renaming one empties it (fusefat) are foreseen to
// fail; files there, and folders anywhere else, are not.
TEST_F(SessionTest, ForeseesFoldersThatAFileSystemWouldEmpty) {
  const testing::FatMount mount(testing::Utf8FromPath(one_));
  if (!mount.Mounted()) GTEST_SKIP() << "no FAT image mounted through FUSE: " << mount.Why();
  for (const fs::path& folder : {one_, two_}) {
    fs::create_directory(folder / "photos");
    WriteFile(folder / "a.txt", "a.txt");
  }
  const auto verdicts = [&](const fs::path& folder, bool files) {
    EXPECT_TRUE(session_.Choose(Text(folder.string()), files, false));
    Append("_x");
    return Verdicts();
  };
  EXPECT_EQ(verdicts(one_, false), std::vector<ForecastVerdict>{ForecastVerdict::FolderEmptied});
  EXPECT_EQ(verdicts(one_, true), std::vector<ForecastVerdict>{ForecastVerdict::Succeeds});
  EXPECT_EQ(verdicts(two_, false), std::vector<ForecastVerdict>{ForecastVerdict::Succeeds});
}

TEST_F(SessionTest, ForecastFollowsRowsMovedBetweenPasses) {
  MakeFiles(one_, {"1ab.txt", "2ab.txt", "ab.txt"});
  ChooseFiles(one_);
  // Both 1ab.txt and 2ab.txt become ab.txt, which ab.txt frees: the upper
  // one waits for it and wins, the lower one finds it held.
  DeleteSettings settings;
  settings.modeChecked = true;
  settings.countText = "1";
  settings.positionText = "1";
  const auto deleteFirst = [&] {
    ASSERT_EQ(session_.ApplyRule(settings).status, PassOutcome::Status::Valid);
  };
  deleteFirst();
  const std::vector<ForecastVerdict> waiting = {
      ForecastVerdict::Succeeds, ForecastVerdict::TargetExists, ForecastVerdict::Succeeds};
  EXPECT_EQ(Verdicts(), waiting);
  // With ab.txt on top its name is free by the time the others come.
  ASSERT_TRUE(session_.Move(RowMove::ToTop, {2}).moved);
  const std::vector<ForecastVerdict> freed = {ForecastVerdict::Succeeds, ForecastVerdict::Succeeds,
                                              ForecastVerdict::TakenByEarlierRow};
  EXPECT_EQ(Verdicts(), freed);
  deleteFirst();
  EXPECT_EQ(Verdicts(), freed);
  ASSERT_TRUE(session_.Move(RowMove::ToBottom, {0}).moved);
  deleteFirst();
  EXPECT_EQ(Verdicts(), waiting);
}

// A batch stopped midway is one batch like any other: Undo takes back the
// renames it did and no other.
TEST_F(SessionTest, UndoTakesBackAStoppedBatch) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("f" + std::to_string(100 + i) + ".txt");
  MakeFiles(one_, names);
  ChooseFiles(one_);
  Append("_1");
  const Tree before = TreeOf(one_);
  std::stop_source stop;
  const BatchOutcome outcome =
      session_.Execute([&](int, int) { stop.request_stop(); }, stop.get_token());
  ASSERT_TRUE(outcome.stopped);
  ASSERT_EQ(outcome.succeeded, 16);
  EXPECT_EQ(Column(Column::Result)[15], kSucceeded);
  EXPECT_EQ(Column(Column::Result)[16], "");

  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(TreeOf(one_), before);
  EXPECT_FALSE(session_.CanUndo());
}

// A batch runs on a thread of its own, as the window runs it, while the
// window's thread reads the rows' names, which the batch never writes, and
// how far the batch has got, which it publishes; the batch, large enough to
// read the folder's identities on a third thread, does what it does on one.
TEST_F(SessionTest, ABatchOnAWorkerLeavesTheNamesToTheWindowsThread) {
  constexpr int kRows = 2100;
  std::vector<std::string> names;
  for (int i = 0; i < kRows; ++i) names.push_back("f" + std::to_string(i));
  MakeFiles(one_, names);
  SlowFileSystem gated(fileSystem_);
  gated.Renames().HoldAfter(0);
  RenameSession session(gated, [] { return DateTime{2015, 5, 26, 2, 27, 39}; });
  ChooseAndAppendX(session, one_);
  if (HasFatalFailure()) return;
  const RenameList& list = session.List();
  Texts originals;
  Texts newNames;
  for (int r = 0; r < kRows; ++r) {
    originals.emplace_back(list.CellText(r, Column::Original));
    newNames.emplace_back(list.CellText(r, Column::New));
  }

  std::atomic<int> published{0};
  std::atomic<bool> finished{false};
  BatchOutcome outcome;
  std::jthread worker([&] {
    outcome =
        session.Execute([&](int done, int) { published.store(done, std::memory_order_release); });
    finished.store(true, std::memory_order_release);
  });
  gated.Renames().WaitUntilHolding();
  // The first pass while the batch is held at its first rename, the rest
  // while it renames.
  int passes = 0;
  int changedNames = 0;
  int lastPublished = 0;
  bool publishedBackwards = false;
  do {
    for (int r = 0; r < kRows; ++r) {
      const auto k = static_cast<std::size_t>(r);
      changedNames += list.CellText(r, Column::Original) != originals[k] ||
                      list.CellText(r, Column::New) != newNames[k];
    }
    if (++passes == 1) gated.Renames().Open();
    const int now = published.load(std::memory_order_acquire);
    publishedBackwards = publishedBackwards || now < lastPublished;
    lastPublished = now;
  } while (!finished.load(std::memory_order_acquire));
  worker.join();

  EXPECT_EQ(changedNames, 0);
  EXPECT_FALSE(publishedBackwards);
  EXPECT_EQ(published.load(), kRows);
  EXPECT_EQ(outcome.succeeded, kRows);
  EXPECT_EQ(std::count(outcome.rows.begin(), outcome.rows.end(), RowResult::Succeeded), kRows);
  EXPECT_TRUE(fs::exists(one_ / "f0_x"));
  EXPECT_TRUE(fs::exists(one_ / ("f" + std::to_string(kRows - 1) + "_x")));
  // The identities the batch took on its threads take every entry back.
  const std::optional<UndoOutcome> undone = session.Undo();
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->returned.size(), static_cast<std::size_t>(kRows));
  EXPECT_TRUE(undone->kept.empty());
  EXPECT_TRUE(fs::exists(one_ / "f0"));
}

// An undo of a shift, stopped after its first rename back, keeps the rest
// for the next undo, waiting renames included: the two undos together give
// the folder back as it was.
TEST_F(SessionTest, AStoppedUndoOfAShiftLeavesTheRestToTheNextUndo) {
  MakeFiles(one_, {"1.txt", "2.txt", "3.txt", "4.txt"});
  SlowFileSystem gated(fileSystem_);
  RenameSession session(gated, [] { return DateTime{2015, 5, 26, 2, 27, 39}; });
  ASSERT_TRUE(session.Choose(Text(one_.string()), true, false));
  SequenceSettings settings;
  settings.modeChecked = true;
  settings.startText = "2";
  settings.incrementText = "1";
  settings.style = SequenceStyle::Rename;
  ASSERT_EQ(session.ApplyRule(settings).status, PassOutcome::Status::Valid);
  const Tree before = TreeOf(one_);
  ASSERT_EQ(session.Execute().succeeded, 4);

  const std::unique_ptr<UndoJob> undo = session.PrepareUndo();
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(session.Busy());
  gated.Renames().HoldAfter(0);
  std::jthread worker([&] { undo->Run(); });
  gated.Renames().WaitUntilHolding();
  undo->Stop();
  gated.Renames().Open();
  worker.join();
  const UndoOutcome& outcome = session.Adopt(*undo);
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(outcome.returned.size(), 1U);
  EXPECT_EQ(outcome.rest.Count(), 3U);
  ASSERT_TRUE(session.CanUndo());

  const std::optional<UndoOutcome> rest = session.Undo();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->returned.size(), 3U);
  EXPECT_TRUE(rest->kept.empty());
  EXPECT_EQ(TreeOf(one_), before);
  EXPECT_FALSE(session.CanUndo());
}

// The window asks a batch on a worker to stop while the batch's first
// rename is under way: that rename finishes and is recorded, no other row
// is tried, and Undo takes the one rename back.
TEST_F(SessionTest, ABatchStoppedFromTheWindowsThreadEndsAfterTheRenameInFlight) {
  MakeFiles(one_, {"a", "b", "c"});
  SlowFileSystem gated(fileSystem_);
  gated.Renames().HoldAfter(0);
  RenameSession session(gated, [] { return DateTime{2015, 5, 26, 2, 27, 39}; });
  ChooseAndAppendX(session, one_);
  if (HasFatalFailure()) return;
  const Tree before = TreeOf(one_);
  std::stop_source stop;
  BatchOutcome outcome;
  std::jthread worker([&] { outcome = session.Execute({}, stop.get_token()); });
  gated.Renames().WaitUntilHolding();
  stop.request_stop();
  gated.Renames().Open();
  worker.join();

  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.rows, (std::vector<RowResult>{RowResult::Succeeded}));
  Texts results;
  for (int r = 0; r < session.List().RowCount(); ++r)
    results.emplace_back(session.List().CellText(r, Column::Result));
  EXPECT_EQ(results, (Texts{kSucceeded, "", ""}));
  EXPECT_EQ(TreeOf(one_), (Tree{{"a_x", "a"}, {"b", "b"}, {"c", "c"}}));
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(TreeOf(one_), before);
}

// A listing runs as a job on a thread of its own and is stopped from the
// window's thread while it reads: the session shows its rows throughout
// and takes nothing from the stopped job.
TEST_F(SessionTest, AListingStoppedFromAnotherThreadLeavesTheSessionAsItWas) {
  MakeFiles(one_, {"a", "b", "c"});
  ChooseFiles(one_);
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("n" + std::to_string(i));
  MakeFiles(two_, names);
  SlowFileSystem gated(fileSystem_);
  gated.Entries().HoldAfter(16);  // held once the first stretch was passed on
  const std::unique_ptr<ListingJob> job = session_.PrepareChoose(Text(two_.string()), true, false);
  ASSERT_NE(job, nullptr);
  std::jthread worker([&] { job->Run(gated); });
  gated.Entries().WaitUntilHolding();
  const std::size_t readWhenHeld = job->EntriesRead();
  gated.Entries().Open();
  // While the job reads on: the window asks it to stop and shows its rows.
  job->Stop();
  const Texts shown = Column(Column::Original);
  worker.join();

  EXPECT_GT(readWhenHeld, 0U);
  EXPECT_EQ(shown, (Texts{"a", "b", "c"}));
  EXPECT_FALSE(session_.Adopt(*job));
  EXPECT_EQ(Column(Column::Original), (Texts{"a", "b", "c"}));
  EXPECT_EQ(session_.Listing().directory, Text(one_.string() + "/"));
}

// Someone else removes 2.txt between the forecast and the batch: row 1,
// tried first to free 2.txt, finds its own entry gone, and row 0 then moves
// 1.txt to 2.txt, which no row may move on to 3.txt.
TEST_F(SessionTest, ARowNeverMovesTheEntryAnEarlierRowJustGaveItsName) {
  MakeFiles(one_, {"1.txt", "2.txt"});
  ChooseFiles(one_);
  SequenceSettings settings;
  settings.modeChecked = true;
  settings.startText = "2";
  settings.incrementText = "1";
  settings.style = SequenceStyle::Rename;
  ASSERT_EQ(session_.ApplyRule(settings).status, PassOutcome::Status::Valid);
  ASSERT_EQ(Column(Column::New), (Texts{"2.txt", "3.txt"}));
  EXPECT_EQ(Verdicts(),
            (std::vector<ForecastVerdict>{ForecastVerdict::Succeeds, ForecastVerdict::Succeeds}));
  fs::remove(one_ / "2.txt");

  const BatchOutcome outcome = session_.Execute();
  EXPECT_EQ(outcome.rows, (std::vector<RowResult>{RowResult::Succeeded, RowResult::Failed}));
  EXPECT_EQ(Column(Column::Result), (Texts{kSucceeded, kFailed}));
  EXPECT_EQ(TreeOf(one_), (Tree{{"2.txt", "1.txt"}}));
  ASSERT_EQ(outcome.journal.Count(), 1U);
  EXPECT_EQ(outcome.journal.NewName(0), "2.txt");

  // Once the folder is read again, the forecast knows row 1's entry is gone.
  ASSERT_TRUE(session_.ApplyRule(settings).rowsWritten);
  EXPECT_EQ(Verdicts(), (std::vector<ForecastVerdict>{ForecastVerdict::AlreadyRenamed,
                                                      ForecastVerdict::SourceMissing}));
  // And the next batch leaves that entry where it is.
  EXPECT_EQ(session_.Execute().rows,
            (std::vector<RowResult>{RowResult::Failed, RowResult::Failed}));
  EXPECT_EQ(TreeOf(one_), (Tree{{"2.txt", "1.txt"}}));

  ASSERT_TRUE(session_.Undo());
  EXPECT_EQ(TreeOf(one_), (Tree{{"1.txt", "1.txt"}}));
  EXPECT_EQ(Column(Column::Original), (Texts{"1.txt", "2.txt"}));
}

// Which batch Undo takes back, and where: always the latest, and only while
// its folder is the one chosen.
struct UndoCase {
  const char* what;
  std::vector<char> steps;    // '1', '2': choose folder; 'x': execute "_x"; 'u': undo
  std::vector<bool> canUndo;  // CanUndo after each step
  Tree one;                   // folder one at the end
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.what; }

class SessionUndoTest : public SessionTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(SessionUndoTest, TakesBackTheLatestBatchInItsOwnFolder) {
  const UndoCase& c = GetParam();
  MakeFiles(one_, {"a"});
  MakeFiles(two_, {"b"});
  ASSERT_EQ(c.steps.size(), c.canUndo.size());
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    switch (c.steps[k]) {
      case '1':
        ChooseFiles(one_);
        break;
      case '2':
        ChooseFiles(two_);
        break;
      case 'x':
        session_.CommitSucceededRows();  // as a mode click does
        Append("_x");
        static_cast<void>(session_.Execute());
        break;
      default:
        static_cast<void>(session_.Undo());
        break;
    }
    EXPECT_EQ(session_.CanUndo(), c.canUndo[k]) << "after step " << k;
  }
  EXPECT_EQ(TreeOf(one_), c.one);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionUndoTest,
    ::testing::Values(UndoCase{"nothing to undo", {'1', 'u'}, {false, false}, {{"a", "a"}}},
                      UndoCase{"one batch", {'1', 'x', 'u'}, {false, true, false}, {{"a", "a"}}},
                      UndoCase{"two batches, one at a time",
                               {'1', 'x', 'x', 'u', 'u'},
                               {false, true, true, true, false},
                               {{"a", "a"}}},
                      UndoCase{"two batches, one taken back",
                               {'1', 'x', 'x', 'u'},
                               {false, true, true, true},
                               {{"a_x", "a"}}},
                      UndoCase{"another folder chosen",
                               {'1', 'x', '2', 'u'},
                               {false, true, false, false},
                               {{"a_x", "a"}}},
                      UndoCase{"its folder chosen again",
                               {'1', 'x', '2', '1', 'u'},
                               {false, true, false, true, false},
                               {{"a", "a"}}},
                      UndoCase{"a later batch elsewhere waits first",
                               {'1', 'x', '2', 'x', '1', '2', 'u', '1', 'u'},
                               {false, true, false, true, false, true, false, true, false},
                               {{"a", "a"}}}),
    [](const ::testing::TestParamInfo<UndoCase>& info) {
      std::string name;
      for (const char ch : std::string(info.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0) name += ch;
      }
      return name;
    });

// A mode click commits what the batches did: renamed rows take their new
// names, whatever moves did to the Result words since.
TEST_F(SessionTest, CommitSucceededRowsAfterAMoveNamesTheEntriesOnDisk) {
  MakeFiles(one_, {"a", "b", "c"});
  ChooseFiles(one_);
  Append("_1");
  WriteFile(one_ / "b_1", "taken");
  static_cast<void>(session_.Execute());
  ASSERT_EQ(Column(Column::Result), (Texts{kSucceeded, kFailed, kSucceeded}));
  const MoveOutcome moved = session_.Move(RowMove::ToTop, {1});
  EXPECT_EQ(moved.selected, (std::vector<int>{0}));
  session_.CommitSucceededRows();
  EXPECT_EQ(Column(Column::Original), (Texts{"b", "a_1", "c_1"}));
  EXPECT_EQ(Column(Column::New), (Texts{"", "", ""}));
  EXPECT_EQ(Column(Column::Result), (Texts{"", "", ""}));
}

// newRowOf, which the window's view follows, says where every pair went,
// and the selection afterwards is where the selected pairs are.
TEST_F(SessionTest, MovesSayWhereEveryRowWent) {
  std::vector<std::string> names;
  for (int k = 0; k < 9; ++k) names.push_back("n" + std::to_string(k));
  MakeFiles(one_, names);
  std::mt19937 random(20261213);
  for (int round = 0; round < 400; ++round) {
    ChooseFiles(one_);
    std::vector<int> selected;
    for (int r = 0; r < 9; ++r) {
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0) selected.push_back(r);
    }
    const auto move = static_cast<RowMove>(std::uniform_int_distribution<int>(0, 3)(random));
    // Unordered, doubled and outside the list: as a view may hand them over.
    std::vector<int> handed = selected;
    std::shuffle(handed.begin(), handed.end(), random);
    if (!handed.empty()) handed.push_back(handed.front());
    handed.push_back(9);
    const Texts before = Column(Column::Original);
    const MoveOutcome outcome = session_.Move(move, handed);
    const Texts after = Column(Column::Original);
    ASSERT_EQ(outcome.focusList, !selected.empty());
    if (!outcome.moved) {
      ASSERT_EQ(after, before);
      ASSERT_TRUE(outcome.newRowOf.empty());
      ASSERT_EQ(outcome.selected, selected);
      continue;
    }
    ASSERT_EQ(outcome.newRowOf.size(), before.size());
    for (std::size_t r = 0; r < before.size(); ++r) {
      ASSERT_EQ(after[static_cast<std::size_t>(outcome.newRowOf[r])], before[r])
          << "round " << round << " row " << r;
    }
    std::vector<int> expected;
    for (const int r : selected) expected.push_back(outcome.newRowOf[static_cast<std::size_t>(r)]);
    ASSERT_EQ(outcome.selected, expected) << "round " << round;
  }
}

TEST_F(SessionTest, RemoveAndClearTakeRowsAway) {
  MakeFiles(one_, {"a", "b", "c"});
  ChooseFiles(one_);
  EXPECT_FALSE(session_.Remove({}));
  EXPECT_FALSE(session_.Remove({7}));
  EXPECT_TRUE(session_.Remove({2, 0, 2}));
  EXPECT_EQ(Column(Column::Original), (Texts{"b"}));
  EXPECT_EQ(session_.RowsWithoutNewName(), 1);
  session_.Clear();
  EXPECT_EQ(session_.List().RowCount(), 0);
  EXPECT_EQ(session_.RowsWithoutNewName(), 0);
}

}  // namespace
}  // namespace tolvane
