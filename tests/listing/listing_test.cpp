/*
 * Runs directory choice, filter choice and refresh on a temporary directory of the real file
 * system, and the rule for adding filter items on bare names. The calls share a ListingState,
 * which holds the directory, the kind, the filter items and the chosen index, and a RenameList.
 * ChooseDirectory sets directory and kind and fills the rows; SelectFilter and RefreshListing then
 * work from that state and replace the rows, so a refresh before any choice does nothing. Where
 * systems differ over case, trailing dots or links, the tests ask the system and adapt or skip.
 */
#include "list/listing.h"

#include <gtest/gtest.h>

#include <set>

#include "../platform/temporary_directory.h"
#include "platform/encoding.h"
#include "platform/system.h"
#include "support/platform_facts.h"

namespace tolvane {
namespace {

using testing::TemporaryDirectory;

// These two head the filter items after a choice of files: index 0 lists all files, index 1 those
// without an extension. Extension items follow from index 2.
const Text kAll(kAllFilesItem);
const Text kNoExtension(kNoExtensionItem);

// Marks chosen names hidden on top of the real file system: on Linux a name
// without a leading "." is hidden only when its attributes cannot be read,
// which a test running as root cannot arrange.
class MarkingHiddenFileSystem final : public FileSystem {
 public:
  explicit MarkingHiddenFileSystem(std::set<Text> hidden) : hidden_(std::move(hidden)) {}
  [[nodiscard]] char DirectorySeparator() const override { return real_->DirectorySeparator(); }
  // Puts a sink of its own between the real file system and the caller's sink, so names arrive in
  // the real order and only their attributes change.
  void EnumerateInto(const Text& pattern, EntrySink& sink) override {
    // Holds references only, which is enough because the object lives on the stack just for the
    // one enumeration below.
    struct Marking final : EntrySink {
      Marking(EntrySink& to, const std::set<Text>& hidden) : to(to), hidden(hidden) {}
      void Expect(std::size_t count) override { to.Expect(count); }
      void Take(std::string_view name, std::uint32_t attributes) override {
        // Adds the hidden bit and keeps the other attributes, so a marked folder would still be a
        // folder. A name in the set that the directory does not hold has no effect.
        to.Take(name, hidden.contains(Text(name)) ? attributes | kAttributeHidden : attributes);
      }
      EntrySink& to;
      const std::set<Text>& hidden;
    } marking(sink, hidden_);
    real_->EnumerateInto(pattern, marking);
  }
  // Passes through unmarked: the extra hidden bit is seen only by code that enumerates.
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text& path) override {
    return real_->Attributes(path);
  }
  [[nodiscard]] RenameStatus RenameEntry(const Text& d, const Text& o, const Text& n) override {
    return real_->RenameEntry(d, o, n);
  }
  [[nodiscard]] bool FileExists(const Text& path) override { return real_->FileExists(path); }
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override {
    return real_->OpenRecord(path);
  }
  [[nodiscard]] Text RecordFilePath() override { return real_->RecordFilePath(); }

 private:
  std::unique_ptr<FileSystem> real_ = MakeFileSystem();
  std::set<Text> hidden_;
};

std::vector<Text> Originals(const RenameList& list) {
  std::vector<Text> names;
  for (int row = 0; row < list.RowCount(); ++row)
    names.emplace_back(list.CellText(row, Column::Original));
  return names;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty directory, an
// untouched state and an empty list.
class ListingTest : public ::testing::Test {
 protected:
  void MakeFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) directory.MakeFile(name);
  }

  // A hidden file on every system: named with a leading "." as on Linux,
  // and with the hidden attribute as on Windows.
  void MakeHiddenFile(const std::string& name) {
    directory.MakeFile(name);
    testing::MarkHidden(directory.PathOf(name));
  }

  TemporaryDirectory directory;
  std::unique_ptr<FileSystem> fileSystemOwner = MakeFileSystem();
  // Must stay below the owner: members are initialised in the order of declaration, and this
  // reference binds to the object the owner holds.
  FileSystem& fileSystem = *fileSystemOwner;
  ListingState state;
  RenameList list;
};

TEST_F(ListingTest, ChoosingFilesCollectsAnItemPerExtension) {
  MakeFiles({"a.txt", "b.TXT", "c.tar.gz", "README"});
  MakeHiddenFile(".profile");
  // The first flag asks for files rather than folders, the second for hidden entries as well.
  ASSERT_TRUE(ChooseDirectory(directory.Path(), true, true, state, list, fileSystem));
  EXPECT_EQ(state.directory, directory.Slashed());
  EXPECT_EQ(state.kind, ListingKind::Files);
  EXPECT_EQ(state.filterIndex, 0);
  // The order ignores case: by bytes README would come first among the visible names, as R is 0x52
  // and a is 0x61.
  EXPECT_EQ(Originals(list),
            (std::vector<Text>{".profile", "a.txt", "b.TXT", "c.tar.gz", "README"}));
  // A folder that ignores case has one item for both spellings of txt.
  if (fileSystem.IgnoresCase(state.directory)) {
    EXPECT_EQ(state.filterItems,
              (std::vector<Text>{kAll, kNoExtension, "*.profile", "*.txt", "*.gz"}));
  } else {
    // Items follow the rows, each extension at its first appearance: .profile, then .txt, .TXT and
    // .gz. Only the part after the last dot counts, so c.tar.gz gives *.gz, and README gives
    // nothing.
    EXPECT_EQ(state.filterItems,
              (std::vector<Text>{kAll, kNoExtension, "*.profile", "*.txt", "*.TXT", "*.gz"}));
  }
}

TEST_F(ListingTest, HiddenFilesAddNoItemUnlessListed) {
  MakeFiles({"a.txt"});
  MakeHiddenFile(".profile");
  ChooseDirectory(directory.Slashed(), true, false, state, list, fileSystem);
  EXPECT_EQ(Originals(list), std::vector<Text>{"a.txt"});
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt"}));
}

TEST_F(ListingTest, ANameEndingInADotAddsTheBareItem) {
  // Where the dot is stripped the file would be called x and have no extension, so there would be
  // nothing to check.
  if (!testing::KeepsTrailingDots()) GTEST_SKIP() << "this system strips the dot";
  MakeFiles({"x."});
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*."}));
}

TEST_F(ListingTest, SeparatorIsAppendedOnlyWhenMissing) {
  ChooseDirectory(directory.Slashed(), true, false, state, list, fileSystem);
  EXPECT_EQ(state.directory, directory.Slashed());
  // Also switches to folders, which must not alter how the directory is stored.
  ChooseDirectory(directory.Path(), false, false, state, list, fileSystem);
  EXPECT_EQ(state.directory, directory.Slashed());
}

TEST_F(ListingTest, ANameEndingInByte5CStillGetsItsSeparator) {
  // 乗 is 81 5C in GBK: its second byte is the one of "\\", yet no separator.
  directory.MakeDirectory("乗");
  directory.MakeFile("乗/a.txt");
  // PathOf gives UTF-8 while the listing works on GB18030 bytes. value() throws if the path does
  // not convert, which fails the test.
  const Text folder = TextFromUtf8(directory.PathOf("乗")).value();
  // Guards the premise: without a last byte of 5C the test would pass without proving anything.
  ASSERT_EQ(folder.back(), '\x5C');
  ASSERT_TRUE(ChooseDirectory(folder, true, false, state, list, fileSystem));
  EXPECT_EQ(state.directory, folder + fileSystem.DirectorySeparator());
  EXPECT_EQ(Originals(list), std::vector<Text>{"a.txt"});
}

TEST_F(ListingTest, ACancelledChoiceChangesNothing) {
  MakeFiles({"a.txt"});
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  // Moved off 0 so that a reset of the index would be noticed.
  state.filterIndex = 2;
  const ListingState before = state;
  // An empty path stands for the cancelled choice. Both flags differ from the first call, so a
  // kind changed too early would show up as Folders.
  EXPECT_FALSE(ChooseDirectory("", false, true, state, list, fileSystem));
  EXPECT_EQ(state.directory, before.directory);
  EXPECT_EQ(state.kind, ListingKind::Files);
  EXPECT_EQ(state.filterItems, before.filterItems);
  EXPECT_EQ(state.filterIndex, 2);
  EXPECT_EQ(Originals(list), std::vector<Text>{"a.txt"});
}

TEST_F(ListingTest, HiddenFileWithoutExtensionIsListedOnlyUnderNoExtension) {
  MakeFiles({"notes", "a.txt", "plain"});
  directory.MakeDirectory("folder");
  // notes has no leading dot, so the wrapper is what makes it hidden.
  MarkingHiddenFileSystem marking({"notes"});
  ChooseDirectory(directory.Path(), true, false, state, list, marking);
  EXPECT_EQ(Originals(list), (std::vector<Text>{"a.txt", "plain"}));

  // SelectFilter takes the choice from the state, so the index has to be set before the call.
  state.filterIndex = 1;
  SelectFilter(false, state, list, marking);
  // The hidden file appears although the flag is false: under the no-extension item the flag makes
  // no difference, as the refresh with true below confirms. The folder has no dot either, yet
  // stays out.
  EXPECT_EQ(Originals(list), (std::vector<Text>{"notes", "plain"}));
  RefreshListing(false, state, list, marking);
  EXPECT_EQ(Originals(list), (std::vector<Text>{"notes", "plain"}));
  RefreshListing(true, state, list, marking);
  EXPECT_EQ(Originals(list), (std::vector<Text>{"notes", "plain"}));
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt"}));
}

TEST_F(ListingTest, PickingAnExtensionListsWhatThePatternMatches) {
  MakeFiles({"a.txt", "B.TXT", "c.txt.gz", "d.md"});
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  // Index 2 is used next, so the test stops here if the item is not where it expects it.
  ASSERT_EQ(state.filterItems[2], "*.txt");
  state.filterIndex = 2;
  SelectFilter(false, state, list, fileSystem);
  // The pattern has to match to the end of the name, so c.txt.gz stays out, while B.TXT matches in
  // spite of its case, even on a system that tells case apart.
  EXPECT_EQ(Originals(list), (std::vector<Text>{"a.txt", "B.TXT"}));
  // Nothing selected: nothing happens.
  state.filterIndex = -1;
  SelectFilter(false, state, list, fileSystem);
  EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(ListingTest, ListingReplacesRowsAndKeepsItems) {
  MakeFiles({"a.txt"});
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  list.SetCellText(0, Column::New, "b.txt");
  directory.MakeFile("z.md");
  // The refresh reads the directory again: z.md brings a row and an item, the older items stay,
  // and the New text typed for a.txt is lost with its old row.
  RefreshListing(false, state, list, fileSystem);
  EXPECT_EQ(Originals(list), (std::vector<Text>{"a.txt", "z.md"}));
  EXPECT_EQ(list.CellText(0, Column::New), "");
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt", "*.md"}));

  // A new choice in the Files kind starts the items afresh.
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt", "*.md"}));
  // With z.md gone, only a choice that drops the old items can lose *.md.
  std::filesystem::remove(testing::PathFromUtf8(directory.PathOf("z.md")));
  ChooseDirectory(directory.Path(), true, false, state, list, fileSystem);
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt"}));
}

TEST_F(ListingTest, FoldersSkipHiddenOnesUnlessAskedFor) {
  MakeFiles({"file"});
  directory.MakeDirectory("sub");
  directory.MakeDirectory(".hsub");
  testing::MarkHidden(directory.PathOf(".hsub"));
  // A link to a folder lists as a folder where the system lets a test make one.
  std::vector<Text> folders = {"sub"};
  try {
    directory.MakeLink("sub", "to_sub");
    // Reached only if MakeLink did not throw, so the expected rows match what the system allowed.
    folders.push_back("to_sub");
  } catch (const std::filesystem::filesystem_error&) {
  }
  // Set by hand so that the check below can tell that listing folders leaves the items alone.
  state.filterItems = {kAll, kNoExtension, "*.txt"};
  ChooseDirectory(directory.Path(), false, false, state, list, fileSystem);
  EXPECT_EQ(state.kind, ListingKind::Folders);
  EXPECT_EQ(Originals(list), folders);
  EXPECT_EQ(state.filterItems, (std::vector<Text>{kAll, kNoExtension, "*.txt"}));
  RefreshListing(true, state, list, fileSystem);
  // The dot sorts before letters, so the hidden folder is expected first.
  folders.insert(folders.begin(), ".hsub");
  EXPECT_EQ(Originals(list), folders);
}

TEST_F(ListingTest, RefreshKeepsTheKindOfTheLastChoice) {
  MakeFiles({"file"});
  directory.MakeDirectory("sub");
  ChooseDirectory(directory.Path(), false, false, state, list, fileSystem);
  RefreshListing(false, state, list, fileSystem);
  EXPECT_EQ(Originals(list), std::vector<Text>{"sub"});
}

TEST_F(ListingTest, RefreshBeforeAnyChoiceDoesNothing) {
  // The row is there to show that the refresh does not even clear the list.
  list.AppendRow("kept");
  RefreshListing(true, state, list, fileSystem);
  EXPECT_EQ(Originals(list), std::vector<Text>{"kept"});
  EXPECT_EQ(state.kind, ListingKind::None);
}

TEST_F(ListingTest, AVanishedDirectoryGivesAnEmptyList) {
  directory.MakeDirectory("gone");
  directory.MakeFile("gone/a.txt");
  ChooseDirectory(directory.PathOf("gone"), true, false, state, list, fileSystem);
  // The list must hold a row first, or the empty list below would prove nothing.
  ASSERT_EQ(list.RowCount(), 1);
  std::filesystem::remove_all(testing::PathFromUtf8(directory.PathOf("gone")));
  RefreshListing(false, state, list, fileSystem);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(state.kind, ListingKind::Files);
}

TEST_F(ListingTest, NoExtensionListingLeavesOutFolders) {
  MakeFiles({"plain", "a.txt"});
  directory.MakeDirectory("folder");
  // Calls the listing step directly, so the test itself supplies the trailing separator that
  // ChooseDirectory would have appended.
  state.directory = directory.Slashed();
  ListFilesWithoutExtension(state, list, fileSystem);
  EXPECT_EQ(Originals(list), std::vector<Text>{"plain"});
}

// Serves both suites below, which start from the same two items and differ in whether a file
// system is passed.
struct FilterItemCase {
  std::string name;
  std::vector<Text> expected;  // the items after AddFilterItem on {"*.*", "*.txt"}
};

class AddFilterItemTest : public ::testing::TestWithParam<FilterItemCase> {};

TEST_P(AddFilterItemTest, AddsNewExtensionsOnly) {
  std::vector<Text> items = {kAll, "*.txt"};
  // Without a file system, extensions are compared byte for byte, so a.TXT adds *.TXT beside
  // *.txt.
  AddFilterItem(GetParam().name, items);
  EXPECT_EQ(items, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AddFilterItemTest,
    ::testing::Values(FilterItemCase{"README", {kAll, "*.txt"}},
                      FilterItemCase{"", {kAll, "*.txt"}}, FilterItemCase{"a.txt", {kAll, "*.txt"}},
                      FilterItemCase{"a.TXT", {kAll, "*.txt", "*.TXT"}},
                      FilterItemCase{"c.tar.gz", {kAll, "*.txt", "*.gz"}},
                      FilterItemCase{"x.", {kAll, "*.txt", "*."}},
                      FilterItemCase{"a.*", {kAll, "*.txt"}},  // "*.*" is there already
                      // The second byte of a double-byte character is never a ".".
                      FilterItemCase{"a\xB1.b", {kAll, "*.txt"}},
                      FilterItemCase{"a.\xD6\xD0", {kAll, "*.txt", "*.\xD6\xD0"}}));  // 中

// In a folder that ignores case an extension is one item however it is spelt.
class CaseIgnoringFilterItemTest : public ::testing::TestWithParam<FilterItemCase> {};

TEST_P(CaseIgnoringFilterItemTest, AddsOneItemPerCaseKey) {
  const std::unique_ptr<FileSystem> fileSystem = MakeFileSystem();
  std::vector<Text> items = {kAll, "*.txt"};
  // The file system passed here is what makes the comparison ignore case, also on systems whose
  // folders do not. A new item keeps the spelling of the name that brought it: a.JPG adds *.JPG.
  AddFilterItem(GetParam().name, items, fileSystem.get());
  EXPECT_EQ(items, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, CaseIgnoringFilterItemTest,
                         ::testing::Values(FilterItemCase{"a.TXT", {kAll, "*.txt"}},
                                           FilterItemCase{"a.Txt", {kAll, "*.txt"}},
                                           FilterItemCase{"a.JPG", {kAll, "*.txt", "*.JPG"}},
                                           FilterItemCase{"a.*", {kAll, "*.txt"}}));

}  // namespace
}  // namespace tolvane
