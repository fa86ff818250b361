// Undo after a restart: a batch is taken back by a later run of the
// program, one session closed and another opened over the same record
// folder, with the identity checks of an undo within a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../exec/temp_tree.h"
#include "platform/system.h"
#include "session/rename_session.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::TreeOf;
using testing::Utf8FromPath;
using testing::WriteFile;
using Tree = std::map<std::string, std::string>;

DateTime Now() { return {2026, 12, 14, 9, 8, 7}; }

// Each run of the program is a session of its own over one file system
// (the record folder, and so the history, shared); each file holds its
// first name, so a tree shows which entry went where.
class HistoryRestartTest : public ::testing::Test {
 protected:
  HistoryRestartTest() {
    fs::create_directory(one_);
    fs::create_directory(two_);
    fs::create_directory(record_);
    for (const char* name : {"a", "b", "c"}) {
      WriteFile(one_ / name, name);
      WriteFile(two_ / name, name);
    }
    Restart();
  }

  // Closes the program and starts it again.
  void Restart() {
    session_.reset();
    session_ = std::make_unique<RenameSession>(*fileSystem_, &Now);
  }
  void Choose(const fs::path& folder) {
    ASSERT_TRUE(session_->Choose(Utf8FromPath(folder), true, false));
  }
  // A batch giving every file text after its name.
  void Batch(const fs::path& folder, const Text& text) {
    Choose(folder);
    InsertSettings settings;
    settings.modeChecked = true;
    settings.text = text;
    settings.positionText = "0";
    settings.append = true;
    ASSERT_TRUE(session_->ApplyRule(settings).rowsWritten);
    ASSERT_EQ(session_->Execute().succeeded, 3);
  }

  testing::TempTree tree_;
  fs::path one_ = tree_.Root() / "one";
  fs::path two_ = tree_.Root() / "two";
  fs::path record_ = tree_.Root() / "record";
  std::unique_ptr<FileSystem> fileSystem_ = MakeFileSystem(Utf8FromPath(record_));
  std::unique_ptr<RenameSession> session_;
};

TEST_F(HistoryRestartTest, TakesBackABatchOfAnEarlierRunNewestFirst) {
  Batch(one_, "_x");
  Batch(one_, "_y");
  Restart();
  EXPECT_FALSE(session_->CanUndo()) << "no folder chosen yet";
  Choose(one_);
  ASSERT_TRUE(session_->CanUndo());
  std::optional<UndoOutcome> undo = session_->Undo();
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->returned.size(), 3U);
  EXPECT_EQ(TreeOf(one_), (Tree{{"a_x", "a"}, {"b_x", "b"}, {"c_x", "c"}}));
  // The rows follow the disk, as after an undo within a run.
  EXPECT_EQ(session_->List().CellText(0, Column::Original), "a_x");

  Restart();
  Choose(one_);
  ASSERT_TRUE(session_->CanUndo()) << "the older batch is next";
  ASSERT_TRUE(session_->Undo());
  EXPECT_EQ(TreeOf(one_), (Tree{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
  EXPECT_FALSE(session_->CanUndo());

  Restart();
  Choose(one_);
  EXPECT_FALSE(session_->CanUndo()) << "an undone batch is offered again";
  Choose(two_);
  EXPECT_FALSE(session_->CanUndo()) << "another folder's batches are its own";
}

// What changed between the close and the restart is kept, for the reason
// an undo within a run would give.
TEST_F(HistoryRestartTest, KeepsWhatChangedWhileTheProgramWasClosed) {
  Batch(one_, "_x");
  Restart();
  fs::rename(one_ / "a_x", two_ / "moved");
  WriteFile(one_ / "a_x", "impostor");  // a new entry under the batch's name
  WriteFile(one_ / "b", "taken");       // the old name taken
  Choose(one_);
  const std::optional<UndoOutcome> undo = session_->Undo();
  ASSERT_TRUE(undo);
  ASSERT_EQ(undo->returned.size(), 1U);
  EXPECT_EQ(undo->returned[0].oldName, "c");
  ASSERT_EQ(undo->kept.size(), 2U);
  std::map<Text, KeptReason> reasons;
  for (std::size_t k = 0; k < undo->kept.size(); ++k)
    reasons[undo->kept[k].newName] = undo->keptReasons[k];
  EXPECT_EQ(reasons.at("a_x"), KeptReason::Replaced);
  EXPECT_EQ(reasons.at("b_x"), KeptReason::NameTaken);
  EXPECT_EQ(TreeOf(one_), (Tree{{"a_x", "impostor"}, {"b", "taken"}, {"b_x", "b"}, {"c", "c"}}));
}

// The history dialog's undo: the newest batch of any folder, without
// choosing it, and the rows of the folder on show stay as they are.
TEST_F(HistoryRestartTest, TakesBackAnotherFoldersBatchWithoutChoosingIt) {
  Batch(one_, "_x");
  Batch(one_, "_y");
  Batch(two_, "_z");
  Restart();
  Choose(two_);
  session_->ReadHistory();
  const std::vector<HistoryBatch>& history = session_->History();
  ASSERT_EQ(history.size(), 3U);
  EXPECT_FALSE(session_->CanUndo(history[0].id)) << "not the newest of its folder";
  ASSERT_TRUE(session_->CanUndo(history[1].id));
  const std::uint64_t id = history[1].id;
  const std::unique_ptr<UndoJob> job = session_->PrepareUndo(id);
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(session_->Busy());
  job->Run();
  const UndoOutcome& undo = session_->Adopt(*job);
  EXPECT_EQ(undo.returned.size(), 3U);
  EXPECT_EQ(TreeOf(one_), (Tree{{"a_x", "a"}, {"b_x", "b"}, {"c_x", "c"}}));
  EXPECT_EQ(session_->List().CellText(0, Column::Original), "a_z") << "the rows on show moved";
  EXPECT_TRUE(session_->History()[1].undone);
  EXPECT_TRUE(session_->CanUndo(session_->History()[0].id));
  EXPECT_TRUE(session_->CanUndo()) << "the folder on show still has its batch";
}

// A batch of this run is also in the history: after a restart it is
// offered once, and an undo within the run leaves it undone there.
TEST_F(HistoryRestartTest, ABatchTakenBackWithinItsRunIsNotOfferedAgain) {
  Batch(one_, "_x");
  Batch(one_, "_y");
  ASSERT_TRUE(session_->Undo());
  Restart();
  Choose(one_);
  ASSERT_TRUE(session_->CanUndo());
  ASSERT_TRUE(session_->Undo());
  EXPECT_EQ(TreeOf(one_), (Tree{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
  EXPECT_FALSE(session_->CanUndo());
}

}  // namespace
}  // namespace tolvane
