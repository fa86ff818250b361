#include "exec/undo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exec/history.h"
#include "platform/forwarding_file_system.h"
#include "platform/linux/file_system.h"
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
  EXPECT_EQ(outcome.keptReasons,
            (std::vector<KeptReason>{KeptReason::Gone, KeptReason::NameTaken}));
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"a", "a"}, {"b", "newcomer"}, {"b2", "b"}}));

  CommitUndoneRows(list, outcome.returned);
  EXPECT_EQ(list.CellText(0, Column::Original), "a");
  EXPECT_EQ(list.CellText(1, Column::Original), "b2");
  EXPECT_EQ(list.CellText(2, Column::Original), "c2");  // gone from disk by another hand
}

// Someone else puts a different entry under the batch's new name before
// the undo: the moved file kept elsewhere, or the whole folder moved away
// and a new one made at its path. The stranger stays as it is, is named
// among those that could not go back, and gets no record line.
struct ReplacedCase {
  const char* what;
  void (*replace)(const fs::path& work);
};

class UndoReplacedTest : public UndoTest, public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(UndoReplacedTest, LeavesTheStrangerUnderTheNewName) {
  Run({{"a.txt", "b.txt"}, {"c.txt", "d.txt"}});
  GetParam().replace(work_);
  const UndoOutcome outcome = UndoBatch(journal_, fileSystem_, [] { return DateTime{}; });
  EXPECT_TRUE(outcome.returned.empty());
  EXPECT_EQ(outcome.kept, (std::vector<RenamePair>{{"c.txt", "d.txt"}, {"a.txt", "b.txt"}}));
  EXPECT_EQ(outcome.keptReasons, (std::vector<KeptReason>{KeptReason::Gone, KeptReason::Replaced}));
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"b.txt", "stranger"}}));
  // The batch's own lines, and none for the undo.
  EXPECT_EQ(RecordRenames(),
            (std::vector<std::string>{"", "a.txt" + kArrow + "b.txt", "c.txt" + kArrow + "d.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoReplacedTest,
    ::testing::Values(ReplacedCase{"TheFile",
                                   [](const fs::path& work) {
                                     // Moved, not removed, so its inode is not free to reuse.
                                     fs::rename(work / "b.txt", work.parent_path() / "kept.txt");
                                     fs::remove(work / "d.txt");
                                     WriteFile(work / "b.txt", "stranger");
                                   }},
                      ReplacedCase{"TheFolder",
                                   [](const fs::path& work) {
                                     fs::rename(work, work.parent_path() / "away");
                                     fs::create_directory(work);
                                     WriteFile(work / "b.txt", "stranger");
                                   }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UndoTest, TheSameEntryMovedBackAfterItsNameWasTakenByAnotherBatch) {
  // a -> b, then b -> c: taking both back returns the one entry to a.
  Run({{"a", "b"}});
  const BatchJournal first = journal_;
  Run({{"b", "c"}});
  const UndoOutcome second = UndoBatch(journal_, fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(second.returned, (std::vector<RenamePair>{{"b", "c"}}));
  const UndoOutcome firstBack = UndoBatch(first, fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(firstBack.returned, (std::vector<RenamePair>{{"a", "b"}}));
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"a", "a"}}));
}

// The Linux file system with its directory read numbering entries as it is
// told: as lstat does, otherwise (as an overlay or FUSE file system may),
// or not at all; every LookUp counted.
class NumberingFileSystem final : public ForwardingFileSystem {
 public:
  enum class Read { AsLookUp, Otherwise, None };
  NumberingFileSystem(LinuxFileSystem& real, Read read) : ForwardingFileSystem(real), read_(read) {}

  [[nodiscard]] EntryLookup LookUp(const Text& directory, const Text& name) override {
    ++lookUps;
    return Next().LookUp(directory, name);
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override {
    if (read_ == Read::None) return std::nullopt;
    auto read = Next().ReadIdentities(directory, wanted);
    if (read && read_ == Read::Otherwise) {
      for (std::uint64_t& file : read->files) file += 1000;
    }
    return read;
  }

  int lookUps = 0;

 private:
  Read read_;
};

struct NumberingCase {
  const char* name;
  NumberingFileSystem::Read read;
  int lookUpsInBatch;  // of four renames
};

class UndoNumberingTest : public UndoTest, public ::testing::WithParamInterface<NumberingCase> {};

// However the directory read numbers entries, the journal holds what lstat
// tells after each rename, so the undo takes every entry back; a read that
// agrees with lstat spares the batch all look-ups but one.
TEST_P(UndoNumberingTest, TheJournalHoldsWhatLookUpTells) {
  if (GetParam().read == NumberingFileSystem::Read::AsLookUp &&
      !fileSystem_.ReadIdentities(directory_, nullptr)) {
    GTEST_SKIP() << "the temp directory's file system gives no identities in its read";
  }
  NumberingFileSystem fileSystem(fileSystem_, GetParam().read);
  for (const char* name : {"a", "b", "c"}) WriteFile(work_ / name, name);
  fs::create_directory(work_ / "sub");
  RenameList list;
  for (const auto& [oldName, newName] :
       {std::pair{"a", "a2"}, {"sub", "sub2"}, {"b", "b2"}, {"c", "c2"}}) {
    list.SetCellText(list.AppendRow(oldName), Column::New, newName);
  }
  const BatchJournal journal =
      BatchRename(directory_, list, fileSystem, [] { return DateTime{}; }).journal;
  ASSERT_EQ(journal.Count(), 4U);
  for (std::size_t k = 0; k < journal.Count(); ++k) {
    const EntryLookup now = fileSystem_.LookUp(directory_, Text(journal.NewName(k)));
    EXPECT_EQ(journal.identities[k], now.identity) << journal.NewName(k);
  }
  // Linux reads each entry by its name, a folder included (a mount point,
  // another volume's, would be looked up after its rename).
  EXPECT_EQ(fileSystem.lookUps, GetParam().lookUpsInBatch);

  const UndoOutcome outcome = UndoBatch(journal, fileSystem, [] { return DateTime{}; });
  EXPECT_EQ(outcome.returned.size(), 4U);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"a", "a"}, {"b", "b"}, {"c", "c"}, {"sub", "<dir>"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UndoNumberingTest,
    ::testing::Values(NumberingCase{"AsLookUp", NumberingFileSystem::Read::AsLookUp, 1},
                      NumberingCase{"Otherwise", NumberingFileSystem::Read::Otherwise, 4},
                      NumberingCase{"None", NumberingFileSystem::Read::None, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A read that runs beside the renames and meets some names before their
// renames and others after: it reads once before any rename and once after
// the first three, and gives each name as the later read saw it, or as the
// earlier did where the later no longer found it.
class LateReadFileSystem final : public ForwardingFileSystem {
 public:
  explicit LateReadFileSystem(LinuxFileSystem& real) : ForwardingFileSystem(real) {}

  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override {
    earlyRead_.wait(false);
    const RenameStatus status = Next().RenameEntry(directory, oldName, newName);
    renames_.fetch_add(1);
    renames_.notify_all();
    return status;
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override {
    auto early = Next().ReadIdentities(directory, wanted);
    earlyRead_.store(true);
    earlyRead_.notify_all();
    for (int done = renames_.load(); done < 3; done = renames_.load()) renames_.wait(done);
    auto late = Next().ReadIdentities(directory, wanted);
    if (!early || !late) return std::nullopt;
    std::set<std::string_view> lateNames;
    for (std::size_t k = 0; k < late->names.Count(); ++k) lateNames.insert(late->names.Name(k));
    DirectoryIdentities seen = *late;
    for (std::size_t k = 0; k < early->names.Count(); ++k) {
      if (lateNames.count(early->names.Name(k)) != 0) continue;
      seen.names.Add(early->names.Name(k));
      seen.files.push_back(early->files[k]);
      if (!early->stamps.empty()) seen.stamps.push_back(early->stamps[k]);
    }
    return seen;
  }

 private:
  std::atomic<bool> earlyRead_{false};
  std::atomic<int> renames_{0};
};

// A large batch reads the directory beside its renames. A name the read
// found may by then belong to the entry a later row gave it (x1 below,
// given by the third row after the second moved its own entry away): the
// journal still holds, for each new name, the entry the row moved there.
TEST_F(UndoTest, AReadBesideTheRenamesGivesEachEntryItsOwnIdentity) {
  if (!fileSystem_.ReadIdentities(directory_, nullptr)) {
    GTEST_SKIP() << "the temp directory's file system gives no identities in its read";
  }
  constexpr int kRows = 3000;  // enough for the read to run apart
  RenameList list;
  const auto name = [](const char* stem, int i) { return Text(stem + std::to_string(i)); };
  for (int i = 0; i < kRows; ++i) WriteFile(work_ / name("x", i), name("x", i));
  list.SetCellText(list.AppendRow(name("x", 0)), Column::New, "y0");
  list.SetCellText(list.AppendRow(name("x", 1)), Column::New, "t");
  list.SetCellText(list.AppendRow(name("x", 2)), Column::New, name("x", 1));
  for (int i = 3; i < kRows; ++i) {
    list.SetCellText(list.AppendRow(name("x", i)), Column::New, name("y", i));
  }
  LateReadFileSystem fileSystem(fileSystem_);
  const BatchJournal journal =
      BatchRename(directory_, list, fileSystem, [] { return DateTime{}; }).journal;
  ASSERT_EQ(journal.Count(), static_cast<std::size_t>(kRows));
  for (std::size_t k = 0; k < journal.Count(); ++k) {
    const EntryLookup now = fileSystem_.LookUp(directory_, Text(journal.NewName(k)));
    ASSERT_EQ(journal.identities[k], now.identity) << journal.NewName(k);
  }
  EXPECT_EQ(UndoBatch(journal, fileSystem_, [] { return DateTime{}; }).returned.size(),
            static_cast<std::size_t>(kRows));
  EXPECT_EQ(ReadFile(work_ / "x1"), "x1");
  EXPECT_EQ(ReadFile(work_ / "x2"), "x2");
}

// A file saved editor-style (a new file written beside it, then renamed
// over its name) after the batch read the folder and right before its own
// rename: the batch renames the new file, and the undo takes that one back,
// whichever row it is (the first, whose identity the batch checks, or a
// later one the read alone told); so does an undo after a restart, from
// the history, which learns the identity after the renames too.
class UndoSavedMeanwhileTest : public UndoTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(UndoSavedMeanwhileTest, TakesBackTheFileTheBatchRenamed) {
  class SaveOver final : public ForwardingFileSystem {
   public:
    SaveOver(FileSystem& next, fs::path work, std::string name)
        : ForwardingFileSystem(next), work_(std::move(work)), name_(std::move(name)) {}
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      if (oldName == name_ && !saved_) {
        saved_ = true;
        WriteFile(work_ / ("." + name_ + ".swp"), name_ + " saved");
        fs::rename(work_ / ("." + name_ + ".swp"), work_ / name_);
      }
      return Next().RenameEntry(directory, oldName, newName);
    }

   private:
    fs::path work_;
    std::string name_;
    bool saved_ = false;
  } saveOver(fileSystem_, work_, GetParam());

  RenameList list;
  for (const char* name : {"a", "b", "c"}) {
    WriteFile(work_ / name, name);
    list.SetCellText(list.AppendRow(name), Column::New, Text(name) + "2");
  }
  const Text historyPath = HistoryPathBeside(fileSystem_.RecordFilePath(), '/');
  HistoryWriter history(fileSystem_, historyPath, NewHistoryId(), directory_, DateTime{});
  const BatchJournal journal =
      BatchRename(directory_, list, saveOver, [] { return DateTime{}; }, {}, {}, {}, &history)
          .journal;
  ASSERT_EQ(journal.Count(), 3U);
  EXPECT_EQ(ReadFile(work_ / (std::string(GetParam()) + "2")), std::string(GetParam()) + " saved");
  const FileSystem::FileRead read = fileSystem_.ReadHistory(historyPath);
  const std::optional<BatchJournal> written =
      HistoryJournal(read.text, ParseHistory(read.text), history.Id());
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->Count(), 3U);
  for (std::size_t k = 0; k < journal.Count(); ++k) {
    EXPECT_EQ(written->NewName(k), journal.NewName(k));
    EXPECT_EQ(written->identities[k], journal.identities[k]) << journal.NewName(k);
  }

  const UndoOutcome outcome = UndoBatch(journal, fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(outcome.returned.size(), 3U);
  EXPECT_TRUE(outcome.kept.empty());
  std::map<std::string, std::string> expected{{"a", "a"}, {"b", "b"}, {"c", "c"}};
  expected[GetParam()] = std::string(GetParam()) + " saved";
  EXPECT_EQ(TreeOf(work_), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, UndoSavedMeanwhileTest, ::testing::Values("a", "b", "c"));

// Another entry comes under the new name exactly between the undo's look
// and its rename: it is moved by mistake, found, and put back, and the
// batch's own entry (moved away meanwhile) is not claimed as returned.
TEST_F(UndoTest, AnEntrySlippedInBetweenTheLookAndTheRenameGoesBack) {
  class SlipIn final : public ForwardingFileSystem {
   public:
    SlipIn(FileSystem& next, fs::path work) : ForwardingFileSystem(next), work_(std::move(work)) {}
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      if (oldName == "b2" && !slipped_) {
        slipped_ = true;
        fs::rename(work_ / "b2", work_ / "elsewhere");
        WriteFile(work_ / "b2", "impostor");
      }
      return Next().RenameEntry(directory, oldName, newName);
    }

   private:
    fs::path work_;
    bool slipped_ = false;
  } slipIn(fileSystem_, work_);

  Run({{"a", "a2"}, {"b", "b2"}});
  const UndoOutcome outcome = UndoBatch(journal_, slipIn, [] { return DateTime{}; });
  EXPECT_EQ(outcome.returned, (std::vector<RenamePair>{{"a", "a2"}}));
  EXPECT_EQ(outcome.kept, (std::vector<RenamePair>{{"b", "b2"}}));
  EXPECT_EQ(outcome.keptReasons, (std::vector<KeptReason>{KeptReason::Replaced}));
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"a", "a"}, {"b2", "impostor"}, {"elsewhere", "b"}}));
  const std::vector<std::string> lines = RecordRenames();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "b" + kArrow + "b2") << "the way back is recorded";
}

// A swap goes back through a temporary name; a stranger takes the name the
// entry aside waits for, and its own name is taken by its partner by then:
// it stays aside, and the message and the rows name it where it is.
TEST_F(UndoTest, AnEntryLeftAsideIsNamedWhereItIs) {
  class TakeTheLastName final : public ForwardingFileSystem {
   public:
    TakeTheLastName(FileSystem& next, fs::path work)
        : ForwardingFileSystem(next), work_(std::move(work)) {}
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      if (oldName.starts_with("~tolvane-") && !taken_) {
        taken_ = true;
        WriteFile(work_ / newName, "stranger");
      }
      return Next().RenameEntry(directory, oldName, newName);
    }

   private:
    fs::path work_;
    bool taken_ = false;
  } takeTheLastName(fileSystem_, work_);

  RenameList list = Run({{"a", "b"}, {"b", "a"}});
  CommitSucceededRows(list);
  const UndoOutcome outcome = UndoBatch(journal_, takeTheLastName, [] { return DateTime{}; });
  ASSERT_EQ(outcome.returned.size(), 1U);
  ASSERT_EQ(outcome.kept.size(), 1U);
  ASSERT_EQ(outcome.aside.size(), 1U);
  const Text asideName = outcome.kept[0].newName;
  EXPECT_TRUE(asideName.starts_with("~tolvane-")) << asideName;
  EXPECT_EQ(outcome.aside[0].newName, asideName);
  EXPECT_EQ(outcome.keptReasons, std::vector<KeptReason>{KeptReason::NameTaken});
  const std::string keptContent = outcome.kept[0].oldName;  // each file holds its first name
  EXPECT_EQ(ReadFile(work_ / asideName), keptContent);

  CommitUndoneRows(list, outcome.returned, outcome.aside);
  for (int r = 0; r < list.RowCount(); ++r) {
    EXPECT_EQ(ReadFile(work_ / std::string(list.CellText(r, Column::Original))),
              r == 0 ? "a" : "b")
        << "row " << r << " names its own entry";
  }
}

}  // namespace
}  // namespace tolvane
