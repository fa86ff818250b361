#include "exec/undo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/linux_file_system.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TreeOf;
using testing::WriteFile;

class UndoTest : public ::testing::Test {
 protected:
  UndoTest() { fs::create_directory(work_); }

  // Lists the named files (each holding its own name) and proposes newNames.
  RenameList Run(const std::vector<std::pair<Text, Text>>& rows) {
    RenameList list;
    for (const auto& [oldName, newName] : rows) {
      if (!fs::exists(work_ / oldName)) WriteFile(work_ / oldName, oldName);
      list.SetCellText(list.AppendRow(oldName), Column::New, newName);
    }
    journal_ = BatchRename(directory_, list, fileSystem_, [] { return DateTime{}; }).journal;
    return list;
  }

  // The record's lines after its first empty line, without the time texts.
  std::vector<std::string> RecordRenames() {
    std::vector<std::string> lines;
    const std::string record = ReadFile(tree_.Root() / "jl.txt");
    for (std::size_t at = 0; at < record.size();) {
      const std::size_t end = record.find("\r\n", at);
      std::string line = record.substr(at, end - at);
      const std::size_t colon = line.find("\xEF\xBC\x9A");  // "："
      lines.push_back(colon == std::string::npos ? line : line.substr(colon + 6));
      at = end + 2;
    }
    return lines;
  }

  testing::TempTree tree_;
  fs::path work_ = tree_.Root() / "work";
  Text directory_ = work_.string() + "/";
  LinuxFileSystem fileSystem_{Text(tree_.Root().string())};
  BatchJournal journal_;  // of the latest Run
};

const std::string kArrow =
    "\xE3\x80\x80\xE3\x80\x80\xE2\x96\xA0\xE2\x96\xA0\xE2\x86\x92\xE2\x96\xA0\xE2\x96\xA0"
    "\xE3\x80\x80\xE3\x80\x80";  // "　　■■→■■　　"

TEST_F(UndoTest, TakesAChainBackInReverseOrderAndRecordsEveryRenameBack) {
  WriteFile(work_ / "other", "other");
  // b -> c must run before a -> b; taking it back needs the reverse order.
  RenameList list = Run({{"b", "c"}, {"a", "b"}, {"x", "other"}});
  const BatchJournal journal = journal_;
  std::vector<RenamePair> renames;
  for (std::size_t k = 0; k < journal.Count(); ++k) {
    renames.push_back({Text(journal.OldName(k)), Text(journal.NewName(k))});
  }
  EXPECT_EQ(renames, (std::vector<RenamePair>{{"b", "c"}, {"a", "b"}}));

  const UndoOutcome outcome = UndoBatch(journal, fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(outcome.returned, (std::vector<RenamePair>{{"a", "b"}, {"b", "c"}}));
  EXPECT_TRUE(outcome.kept.empty());
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"a", "a"}, {"b", "b"}, {"other", "other"}, {"x", "x"}}));
  EXPECT_EQ(RecordRenames(),
            (std::vector<std::string>{"", "b" + kArrow + "c", "a" + kArrow + "b", "",
                                      "b" + kArrow + "a", "c" + kArrow + "b"}));

  CommitUndoneRows(list, outcome.returned);
  for (int r = 0; r < list.RowCount(); ++r) {
    EXPECT_TRUE(list.CellText(r, Column::New).empty());
    EXPECT_TRUE(list.CellText(r, Column::Result).empty());
  }
  EXPECT_EQ(list.CellText(0, Column::Original), "b");
  EXPECT_EQ(list.CellText(1, Column::Original), "a");
  EXPECT_EQ(list.CellText(2, Column::Original), "x");
}

TEST_F(UndoTest, AnEntryWhoseOldNameIsTakenStaysAndIsReported) {
  RenameList list = Run({{"a", "a2"}, {"b", "b2"}, {"c", "c2"}});
  WriteFile(work_ / "b", "newcomer");
  fs::remove(work_ / "c2");
  const UndoOutcome outcome = UndoBatch(journal_, fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(outcome.returned, (std::vector<RenamePair>{{"a", "a2"}}));
  EXPECT_EQ(outcome.kept, (std::vector<RenamePair>{{"c", "c2"}, {"b", "b2"}}));
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"a", "a"}, {"b", "newcomer"}, {"b2", "b"}}));

  CommitUndoneRows(list, outcome.returned);
  EXPECT_EQ(list.CellText(0, Column::Original), "a");
  EXPECT_EQ(list.CellText(1, Column::Original), "b2");
  EXPECT_EQ(list.CellText(2, Column::Original), "c2");  // gone from disk by another hand
}

}  // namespace
}  // namespace tolvane
