// Listing, rule, batch, moves and commit one after the other: the commit
// takes the names the batches gave on disk, whatever the cells say by then.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "list/moves.h"
#include "rename_session.h"
#include "rules/insert_rule.h"
#include "rules/replace_rule.h"

namespace tolvane {
namespace {

using testing::RenameSession;
using testing::TreeOf;
using testing::WriteFile;
using Tree = std::map<std::string, std::string>;
using Texts = std::vector<Text>;

const Text kSucceeded(kResultSucceeded);
const Text kFailed(kResultFailed);

void Replace(RenameSession& session, const Text& find, const Text& replaceWith) {
  const ReplaceSettings settings{
      .modeChecked = true, .find = find, .replaceWith = replaceWith, .ignoreCase = false};
  static_cast<void>(ReplacePreviewPass(settings, ReplaceTrigger::ReplaceWithBox, ListingKind::Files,
                                       session.list));
}

void Insert(RenameSession& session, const Text& text, bool append) {
  const InsertSettings settings{
      .modeChecked = true, .text = text, .positionText = "0", .append = append};
  static_cast<void>(InsertPreviewPass(settings, ListingKind::Files, session.list));
}

// A pass after the batch rewrites NewName of a renamed row; the commit must
// still name the file the batch made, and the next batch must not take the
// other row's file.
TEST(RenameCycleTest, CommitAfterARewrittenNewNameNamesTheRenamedFile) {
  RenameSession session;
  WriteFile(session.work / "a.txt", "A");
  WriteFile(session.work / "b.txt", "B");
  session.ChooseFiles();
  Replace(session, "a", "c");
  session.Execute();
  ASSERT_EQ(session.Column(Column::Result), (Texts{kSucceeded, kFailed}));

  Replace(session, "a", "b");
  EXPECT_EQ(session.Column(Column::New), (Texts{"b.txt", ""}));
  EXPECT_EQ(session.Column(Column::Result),
            (Texts{kSucceeded, kFailed}));  // as shown until the commit
  session.SwitchMode();
  EXPECT_EQ(session.Column(Column::Original), (Texts{"c.txt", "b.txt"}));

  Insert(session, "Z", false);
  session.Execute();
  EXPECT_EQ(session.Column(Column::Result), (Texts{kSucceeded, kSucceeded}));
  EXPECT_EQ(TreeOf(session.work), (Tree{{"Zb.txt", "B"}, {"Zc.txt", "A"}}));
}

// Moves leave Results where they stand; the names the batch gave go with
// the pairs, so the commit names both files.
TEST(RenameCycleTest, CommitAfterAMoveNamesTheFilesOnDisk) {
  RenameSession session;
  WriteFile(session.work / "A.txt", "A");
  WriteFile(session.work / "B.txt", "B");
  session.ChooseFiles();
  Replace(session, "A", "A2");
  session.Execute();
  ASSERT_EQ(session.Column(Column::Result), (Texts{kSucceeded, kFailed}));

  std::vector<int> selected = {1};
  MoveUp(session.list, selected);
  EXPECT_EQ(session.Column(Column::Original), (Texts{"B.txt", "A.txt"}));
  EXPECT_EQ(session.Column(Column::Result), (Texts{kSucceeded, kFailed}));
  session.SwitchMode();

  EXPECT_EQ(session.Column(Column::Original), (Texts{"B.txt", "A2.txt"}));
  EXPECT_EQ(TreeOf(session.work), (Tree{{"A2.txt", "A"}, {"B.txt", "B"}}));
}

// A second press leaves the renamed rows alone ("失败", disk untouched) and
// renames the rows whose target has been freed since the first.
TEST(RenameCycleTest, SecondPressRenamesOnlyWhatTheFirstLeftAndTheCommitNamesAll) {
  RenameSession session;
  for (const char* name : {"a", "b", "c", "x", "x_v2"}) {
    WriteFile(session.work / (std::string(name) + ".txt"), name);
  }
  // A folder, not listed, holds the end of the chain x -> x_v2 -> x_v2_v2.
  std::filesystem::create_directory(session.work / "x_v2_v2.txt");
  session.ChooseFiles();
  Insert(session, "_v2", true);
  ASSERT_EQ(session.Column(Column::Original),
            (Texts{"a.txt", "b.txt", "c.txt", "x.txt", "x_v2.txt"}));

  EXPECT_EQ(session.Execute().succeeded, 3);
  EXPECT_EQ(session.Column(Column::Result),
            (Texts{kSucceeded, kSucceeded, kSucceeded, kFailed, kFailed}));
  const std::string firstRecord = session.Record();
  std::filesystem::remove(session.work / "x_v2_v2.txt");

  const BatchOutcome second = session.Execute();
  EXPECT_EQ(second.succeeded, 2);
  EXPECT_EQ(session.Column(Column::Result),
            (Texts{kFailed, kFailed, kFailed, kSucceeded, kSucceeded}));
  const Tree after = {{"a_v2.txt", "a"},
                      {"b_v2.txt", "b"},
                      {"c_v2.txt", "c"},
                      {"x_v2.txt", "x"},
                      {"x_v2_v2.txt", "x_v2"}};
  EXPECT_EQ(TreeOf(session.work), after);
  // The second block holds only the two renames it made.
  const std::string secondBlock = session.Record().substr(firstRecord.size());
  EXPECT_TRUE(secondBlock.starts_with("\r\n"));
  EXPECT_EQ(secondBlock.find("a.txt"), std::string::npos);
  EXPECT_NE(secondBlock.find("x.txt"), std::string::npos);
  EXPECT_NE(secondBlock.find("x_v2_v2.txt"), std::string::npos);

  session.SwitchMode();
  EXPECT_EQ(session.Column(Column::Original),
            (Texts{"a_v2.txt", "b_v2.txt", "c_v2.txt", "x_v2.txt", "x_v2_v2.txt"}));

  // A listing forgets what the batches did: the next press renames again.
  session.ChooseFiles();
  Insert(session, "_v3", true);
  EXPECT_EQ(session.Execute().succeeded, 5);
}

}  // namespace
}  // namespace tolvane
