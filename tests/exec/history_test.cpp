// The history file: what a batch writes as it goes, how it reads back, and
// what a damaged, a foreign or a grown file becomes. Over the real file
// system, through the seam as the program uses it.
#include "exec/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "support/platform_facts.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::Utf8FromPath;
using testing::WriteFile;
namespace fs = std::filesystem;

const DateTime kTime{2026, 12, 14, 9, 8, 7};

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() { fs::create_directory(recordDirectory_); }

  // A batch of pairs written through a HistoryWriter, as a batch writes it.
  std::uint64_t WriteBatch(const Text& directory, const std::vector<std::pair<Text, Text>>& pairs,
                           std::uint64_t file = 7) {
    HistoryWriter writer(*fileSystem_, path_, NewHistoryId(), directory, kTime);
    BatchJournal journal;
    for (const auto& [oldName, newName] : pairs) {
      journal.Add(oldName, newName, {3, file++, 0x5eed, file % 2 == 0});
      writer.Add(journal, journal.Count());
    }
    EXPECT_TRUE(writer.Finish(journal));
    return writer.Id();
  }

  [[nodiscard]] Text Contents() {
    const FileSystem::FileRead read = fileSystem_->ReadHistory(path_);
    EXPECT_EQ(read.state, FileSystem::FileRead::State::Read);
    return read.text;
  }

  TempTree tree_;
  fs::path recordDirectory_ = tree_.Root() / "record";
  std::unique_ptr<FileSystem> fileSystem_ = MakeFileSystem(Utf8FromPath(recordDirectory_));
  Text path_ = HistoryPathBeside(fileSystem_->RecordFilePath(), fileSystem_->DirectorySeparator());
  fs::path file_ = recordDirectory_ / std::string(kHistoryFileName);
};

TEST_F(HistoryTest, SitsBesideTheRecord) {
  EXPECT_EQ(HistoryPathBeside("/p/jl.txt", '/'), "/p/tolvane-history.txt");
  EXPECT_EQ(HistoryPathBeside("jl.txt", '/'), "tolvane-history.txt");
  EXPECT_EQ(path_, Utf8FromPath(file_));
}

// Every byte a name can hold reads back as it was written, the identity
// too: tabs, line ends and '%' are escaped, double-byte and four-byte
// characters pass whole. The file is UTF-8 and begins with its version.
TEST_F(HistoryTest, ReadsBackWhatABatchWrote) {
  const Text odd = "a\tb\nc\r%25d";
  const Text chinese = "\xD6\xD0\xCE\xC4";   // 中文
  const Text emoji = "\x94\x39\xFC\x36.txt";  // a four-byte character
  const std::uint64_t id =
      WriteBatch("/w/", {{odd, chinese}, {emoji, "e"}, {"f", "g"}}, 0xFFFFFFFFFFFFFFF0);
  const std::string bytes = ReadFile(file_);
  EXPECT_TRUE(bytes.starts_with("tolvane-history\t1\n")) << bytes;
  EXPECT_NE(bytes.find("\xE4\xB8\xAD\xE6\x96\x87"), std::string::npos) << "not UTF-8";

  const Text text = Contents();
  const HistoryContents contents = ParseHistory(text);
  EXPECT_FALSE(contents.damaged);
  ASSERT_EQ(contents.batches.size(), 1U);
  EXPECT_EQ(contents.batches[0].id, id);
  EXPECT_EQ(contents.batches[0].directory, "/w/");
  EXPECT_EQ(contents.batches[0].renames, 3U);
  EXPECT_EQ(contents.batches[0].time.second, 7);
  const std::optional<BatchJournal> journal = HistoryJournal(text, contents, id);
  ASSERT_TRUE(journal);
  ASSERT_EQ(journal->Count(), 3U);
  EXPECT_EQ(journal->OldName(0), odd);
  EXPECT_EQ(journal->NewName(0), chinese);
  EXPECT_EQ(journal->OldName(1), emoji);
  EXPECT_EQ(journal->identities[0], (EntryIdentity{3, 0xFFFFFFFFFFFFFFF0, 0x5eed, false}));
  EXPECT_TRUE(journal->identities[1].sure);
  EXPECT_EQ(journal->id, id);
}

// A batch writes in pieces as it goes: before its first piece the file is
// untouched, and the rest is written when it ends.
TEST_F(HistoryTest, WritesEveryFewRenamesAndTheRestAtTheEnd) {
  HistoryWriter writer(*fileSystem_, path_, NewHistoryId(), "/w/", kTime);
  BatchJournal journal;
  const auto add = [&](std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      journal.Add("o" + std::to_string(journal.Count()), "n" + std::to_string(journal.Count()));
      writer.Add(journal, journal.Count());
    }
  };
  add(kHistoryWriteEvery - 1);
  EXPECT_FALSE(fs::exists(file_)) << "nothing is written before a whole piece";
  add(1);
  EXPECT_EQ(ParseHistory(Contents()).batches.at(0).renames, kHistoryWriteEvery);
  add(5);
  EXPECT_TRUE(writer.Finish(journal));
  EXPECT_EQ(ParseHistory(Contents()).batches.at(0).renames, kHistoryWriteEvery + 5);
}

TEST_F(HistoryTest, AnUndoneBatchIsNoLongerOffered) {
  const std::uint64_t first = WriteBatch("/w/", {{"a", "b"}});
  const std::uint64_t second = WriteBatch("/w/", {{"b", "c"}});
  BatchJournal journal;
  journal.id = second;
  BatchJournal rest;
  ASSERT_TRUE(NoteUndone(*fileSystem_, path_, journal, rest, kTime));
  const Text text = Contents();
  const HistoryContents contents = ParseHistory(text);
  ASSERT_EQ(contents.batches.size(), 2U);
  EXPECT_FALSE(contents.batches[0].undone);
  EXPECT_TRUE(contents.batches[1].undone);
  EXPECT_TRUE(HistoryJournal(text, contents, first));
  EXPECT_FALSE(HistoryJournal(text, contents, second));
}

// What a stopped undo left becomes a batch of its own, written before the
// line that takes the whole one back.
TEST_F(HistoryTest, WhatAStoppedUndoLeftIsABatchOfItsOwn) {
  const std::uint64_t id = WriteBatch("/w/", {{"a", "b"}, {"c", "d"}});
  BatchJournal journal;
  journal.id = id;
  BatchJournal rest;
  rest.directory = "/w/";
  rest.Add("a", "b", {3, 7});
  ASSERT_TRUE(NoteUndone(*fileSystem_, path_, journal, rest, kTime));
  EXPECT_NE(rest.id, 0U);
  EXPECT_NE(rest.id, id);
  const Text text = Contents();
  const HistoryContents contents = ParseHistory(text);
  ASSERT_EQ(contents.batches.size(), 2U);
  EXPECT_TRUE(contents.batches[0].undone);
  const std::optional<BatchJournal> left = HistoryJournal(text, contents, rest.id);
  ASSERT_TRUE(left);
  ASSERT_EQ(left->Count(), 1U);
  EXPECT_EQ(left->NewName(0), "b");
  EXPECT_LT(text.find("\nB\t"), text.rfind("\nU\t"));
}

// Damage of every kind: the readable batches are still given and the text
// is marked damaged; nothing is mistaken for a rename.
struct DamageCase {
  const char* what;
  std::string tail;  // after a whole batch of one rename
  std::size_t renames;
  bool damaged;
};

class HistoryDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(HistoryDamageTest, ReadsWhatCanBeRead) {
  const std::string batch =
      "tolvane-history\t1\n"
      "B\t00000000000000aa\t2026-12-14 09:08:07\t/w/\n"
      "R\t00000000000000aa\ta\tb\t3\t7\t0\t1\n";
  const HistoryContents contents = ParseHistory(batch + GetParam().tail);
  ASSERT_EQ(contents.batches.size(), 1U);
  EXPECT_EQ(contents.batches[0].renames, GetParam().renames);
  EXPECT_EQ(contents.damaged, GetParam().damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryDamageTest,
    ::testing::Values(
        DamageCase{"whole", "R\t00000000000000aa\tc\td\t3\t8\t0\t1\n", 2, false},
        DamageCase{"a torn last line", "R\t00000000000000aa\tc\td\t3", 1, true},
        DamageCase{"garbage between", "\xFF\xFE garbage\nR\t00000000000000aa\tc\td\t3\t8\t0\t1\n", 2,
                   true},
        DamageCase{"a line that was not UTF-8", "\x01\n", 1, true},
        DamageCase{"a rename of no batch", "R\t00000000000000bb\tc\td\t3\t8\t0\t1\n", 1, true},
        DamageCase{"a broken escape", "R\t00000000000000aa\tc%2\td\t3\t8\t0\t1\n", 1, true},
        DamageCase{"a second first line", "tolvane-history\t1\n", 1, false},
        // Its identity learned after the renames: one rename still.
        DamageCase{"a rename written again", "R\t00000000000000aa\ta\tb\t3\t9\t5\t1\n", 1,
                   false}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0) name += ch;
      return name;
    });

TEST(HistoryVersionTest, ALaterVersionIsNotRead) {
  const HistoryContents contents =
      ParseHistory("tolvane-history\t2\nB\t00000000000000aa\t2026-12-14 09:08:07\t/w/\n");
  EXPECT_TRUE(contents.laterVersion);
  EXPECT_TRUE(contents.batches.empty());
}

// A damaged file is set aside whole, under a name of its own, and the
// readable batches are written anew where it was.
TEST_F(HistoryTest, SetsADamagedFileAsideAndKeepsWhatItCouldRead) {
  WriteBatch("/w/", {{"a", "b"}});
  std::string bytes = ReadFile(file_) + "garbage\n";
  WriteFile(file_, bytes);
  const HistoryLoad load = LoadHistory(*fileSystem_, path_);
  EXPECT_EQ(load.note, HistoryLoad::Note::SetAside);
  ASSERT_EQ(load.batches.size(), 1U);
  ASSERT_FALSE(load.asideName.empty());
  EXPECT_EQ(ReadFile(recordDirectory_ / std::string(load.asideName)), bytes);
  const HistoryContents contents = ParseHistory(Contents());
  EXPECT_FALSE(contents.damaged);
  EXPECT_EQ(contents.batches.size(), 1U);
  EXPECT_EQ(LoadHistory(*fileSystem_, path_).note, HistoryLoad::Note::None);
}

TEST_F(HistoryTest, SetsALaterVersionAsideAndStartsAfresh) {
  const std::string later = "tolvane-history\t2\nsomething new\n";
  WriteFile(file_, later);
  const HistoryLoad load = LoadHistory(*fileSystem_, path_);
  EXPECT_EQ(load.note, HistoryLoad::Note::SetAside);
  EXPECT_TRUE(load.batches.empty());
  EXPECT_EQ(ReadFile(recordDirectory_ / std::string(load.asideName)), later);
  EXPECT_FALSE(fs::exists(file_));
  WriteBatch("/w/", {{"a", "b"}});
  EXPECT_EQ(ParseHistory(Contents()).batches.size(), 1U);
}

TEST_F(HistoryTest, AMissingHistoryIsEmpty) {
  const HistoryLoad load = LoadHistory(*fileSystem_, path_);
  EXPECT_EQ(load.note, HistoryLoad::Note::None);
  EXPECT_TRUE(load.batches.empty());
}

// The bounds keep the latest batches, and always the latest one whole.
TEST_F(HistoryTest, AGrownFileKeepsTheLatestBatches) {
  std::string text(kHistoryFirstLine);
  const std::size_t batches = kHistoryKeptBatches * 2;
  for (std::size_t k = 1; k <= batches; ++k) {
    char id[17];
    std::snprintf(id, sizeof id, "%016zx", k);
    text += std::string("B\t") + id + "\t2026-12-14 09:08:07\t/w/\n";
    text += std::string("R\t") + id + "\ta\tb\t3\t7\t0\t1\n";
  }
  WriteFile(file_, text);
  const HistoryLoad load = LoadHistory(*fileSystem_, path_);
  ASSERT_EQ(load.batches.size(), kHistoryKeptBatches);
  EXPECT_EQ(load.batches.back().id, batches);
  const HistoryContents contents = ParseHistory(Contents());
  EXPECT_EQ(contents.batches.size(), kHistoryKeptBatches);
  EXPECT_EQ(contents.batches.front().id, batches - kHistoryKeptBatches + 1);

  const std::string huge = std::string("B\t") + "00000000ffffffff" + "\t2026-12-14 09:08:07\t/w/\n";
  std::string latest = text + huge;
  for (std::size_t k = 0; k <= kHistoryKeptRenames; ++k)
    latest += "R\t00000000ffffffff\ta" + std::to_string(k) + "\tb\t3\t7\t0\t1\n";
  const HistoryContents big = ParseHistory(latest);
  const HistoryContents kept = ParseHistory(RewriteHistory(latest, big));
  ASSERT_EQ(kept.batches.size(), 1U);
  EXPECT_EQ(kept.batches[0].renames, kHistoryKeptRenames + 1);
}

}  // namespace
}  // namespace tolvane
