// Listing, rule, batch, moves and commit one after the other, through the
// window's session: the commit takes the names the batches gave on disk,
// whatever the cells say by then.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "session_folder.h"

namespace tolvane {
namespace {

using testing::SessionFolder;
using testing::TreeOf;
using testing::WriteFile;
using Tree = std::map<std::string, std::string>;
using Texts = std::vector<Text>;

const Text kSucceeded(kResultSucceeded);
const Text kFailed(kResultFailed);

void Replace(SessionFolder& cycle, const Text& find, const Text& replaceWith) {
  const ReplaceSettings settings{
      .modeChecked = true, .find = find, .replaceWith = replaceWith, .ignoreCase = false};
  static_cast<void>(cycle.session.ApplyRule(settings, ReplaceTrigger::ReplaceWithBox));
}

void Insert(SessionFolder& cycle, const Text& text, bool append) {
  const InsertSettings settings{
      .modeChecked = true, .text = text, .positionText = "0", .append = append};
  static_cast<void>(cycle.session.ApplyRule(settings));
}

// A pass after the batch rewrites NewName of a renamed row; the commit must
// still name the file the batch made, and the next batch must not take the
// other row's file.
TEST(RenameCycleTest, CommitAfterARewrittenNewNameNamesTheRenamedFile) {
  SessionFolder cycle;
  WriteFile(cycle.work / "a.txt", "A");
  WriteFile(cycle.work / "b.txt", "B");
  cycle.ChooseFiles();
  Replace(cycle, "a", "c");
  static_cast<void>(cycle.session.Execute());
  ASSERT_EQ(cycle.Column(Column::Result), (Texts{kSucceeded, kFailed}));

  Replace(cycle, "a", "b");
  EXPECT_EQ(cycle.Column(Column::New), (Texts{"b.txt", ""}));
  EXPECT_EQ(cycle.Column(Column::Result),
            (Texts{kSucceeded, kFailed}));  // as shown until the commit
  cycle.session.CommitSucceededRows();
  EXPECT_EQ(cycle.Column(Column::Original), (Texts{"c.txt", "b.txt"}));

  Insert(cycle, "Z", false);
  static_cast<void>(cycle.session.Execute());
  EXPECT_EQ(cycle.Column(Column::Result), (Texts{kSucceeded, kSucceeded}));
  EXPECT_EQ(TreeOf(cycle.work), (Tree{{"Zb.txt", "B"}, {"Zc.txt", "A"}}));
}

// Moves leave Results where they stand; the names the batch gave go with
// the pairs, so the commit names both files.
TEST(RenameCycleTest, CommitAfterAMoveNamesTheFilesOnDisk) {
  SessionFolder cycle;
  WriteFile(cycle.work / "A.txt", "A");
  WriteFile(cycle.work / "B.txt", "B");
  cycle.ChooseFiles();
  Replace(cycle, "A", "A2");
  static_cast<void>(cycle.session.Execute());
  ASSERT_EQ(cycle.Column(Column::Result), (Texts{kSucceeded, kFailed}));

  static_cast<void>(cycle.session.Move(RowMove::Up, {1}));
  EXPECT_EQ(cycle.Column(Column::Original), (Texts{"B.txt", "A.txt"}));
  EXPECT_EQ(cycle.Column(Column::Result), (Texts{kSucceeded, kFailed}));
  cycle.session.CommitSucceededRows();

  EXPECT_EQ(cycle.Column(Column::Original), (Texts{"B.txt", "A2.txt"}));
  EXPECT_EQ(TreeOf(cycle.work), (Tree{{"A2.txt", "A"}, {"B.txt", "B"}}));
}

// A second press leaves the renamed rows alone ("失败", disk untouched) and
// renames the rows whose target has been freed since the first.
TEST(RenameCycleTest, SecondPressRenamesOnlyWhatTheFirstLeftAndTheCommitNamesAll) {
  SessionFolder cycle;
  for (const char* name : {"a", "b", "c", "x", "x_v2"}) {
    WriteFile(cycle.work / (std::string(name) + ".txt"), name);
  }
  // A folder, not listed, holds the end of the chain x -> x_v2 -> x_v2_v2.
  std::filesystem::create_directory(cycle.work / "x_v2_v2.txt");
  cycle.ChooseFiles();
  Insert(cycle, "_v2", true);
  ASSERT_EQ(cycle.Column(Column::Original),
            (Texts{"a.txt", "b.txt", "c.txt", "x.txt", "x_v2.txt"}));

  EXPECT_EQ(cycle.session.Execute().succeeded, 3);
  EXPECT_EQ(cycle.Column(Column::Result),
            (Texts{kSucceeded, kSucceeded, kSucceeded, kFailed, kFailed}));
  const std::string firstRecord = cycle.Record();
  std::filesystem::remove(cycle.work / "x_v2_v2.txt");

  const BatchOutcome second = cycle.session.Execute();
  EXPECT_EQ(second.succeeded, 2);
  EXPECT_EQ(cycle.Column(Column::Result),
            (Texts{kFailed, kFailed, kFailed, kSucceeded, kSucceeded}));
  const Tree after = {{"a_v2.txt", "a"},
                      {"b_v2.txt", "b"},
                      {"c_v2.txt", "c"},
                      {"x_v2.txt", "x"},
                      {"x_v2_v2.txt", "x_v2"}};
  EXPECT_EQ(TreeOf(cycle.work), after);
  // The second block holds only the two renames it made.
  const std::string secondBlock = cycle.Record().substr(firstRecord.size());
  EXPECT_TRUE(secondBlock.starts_with("\r\n"));
  EXPECT_EQ(secondBlock.find("a.txt"), std::string::npos);
  EXPECT_NE(secondBlock.find("x.txt"), std::string::npos);
  EXPECT_NE(secondBlock.find("x_v2_v2.txt"), std::string::npos);

  cycle.session.CommitSucceededRows();
  EXPECT_EQ(cycle.Column(Column::Original),
            (Texts{"a_v2.txt", "b_v2.txt", "c_v2.txt", "x_v2.txt", "x_v2_v2.txt"}));

  // A listing forgets what the batches did: the next press renames again.
  cycle.ChooseFiles();
  Insert(cycle, "_v3", true);
  EXPECT_EQ(cycle.session.Execute().succeeded, 5);
}

}  // namespace
}  // namespace tolvane
