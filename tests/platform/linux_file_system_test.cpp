#include "platform/linux/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/encoding.h"
#include "temporary_directory.h"

namespace tolvane {
namespace {

using testing::TemporaryDirectory;

// The Text of a UTF-8 name; the conversion itself is tested on its own.
Text Gb(const std::string& utf8) { return TextFromUtf8(utf8).value(); }

std::vector<Text> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<Text> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

std::uint32_t AttributesOf(const std::vector<DirectoryEntry>& entries, const Text& name) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const DirectoryEntry& entry) { return entry.name == name; });
  EXPECT_NE(found, entries.end()) << name;
  return found == entries.end() ? 0xFFFFFFFF : found->attributes;
}

class LinuxFileSystemTest : public ::testing::Test {
 protected:
  TemporaryDirectory directory;
  LinuxFileSystem fileSystem;
};

// ---- Enumerate ----

TEST_F(LinuxFileSystemTest, YieldsNamesInUpperCasedUtf16Order) {
  for (const char* name : {"b", "A", "a_", "ab", "B1", "Z", "z1", "_x", "é", "中文", "😀", "ａ"}) {
    directory.MakeFile(name);
  }
  // "ab" before "a_": upper-cased, "B" (0x42) sorts before "_" (0x5F).
  // The emoji's surrogates (0xD83D) sort before the full-width "ａ" (0xFF41).
  const std::vector<Text> expected = {"A",  "ab", "a_",    "b",        "B1",    "Z",
                                      "z1", "_x", Gb("é"), Gb("中文"), Gb("😀"), Gb("ａ")};
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*.*")), expected);
}

TEST_F(LinuxFileSystemTest, NamesEqualButForCaseKeepAStableOrder) {
  for (const char* name : {"x", "X", "w"}) directory.MakeFile(name);
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*")),
            (std::vector<Text>{"w", "X", "x"}));
}

TEST_F(LinuxFileSystemTest, OrdersManyNamesAsTheirUpperCaseDoes) {
  std::vector<Text> expected;
  for (int i = 0; i < 300; ++i) {
    // Mixed case and lengths, created in an order unrelated to the result.
    const int n = (i * 7919) % 300;
    Text name = (n % 2 ? "Item" : "item") + std::to_string(n) + (n % 3 ? "_" : "b");
    directory.MakeFile(name);
    expected.push_back(name);
  }
  const auto upper = [](Text name) {
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
    return name;
  };
  std::sort(expected.begin(), expected.end(),
            [&](const Text& a, const Text& b) { return upper(a) < upper(b); });
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*.*")), expected);
}

// A folder this large is sorted in two halves on two threads and merged:
// the halves split by the order the disk gives, so names equal but for case
// and neighbours in the list end up in different halves.
TEST_F(LinuxFileSystemTest, OrdersAFolderSortedInTwoHalvesAsOne) {
  std::vector<Text> expected;
  for (int i = 0; i < 20000; ++i) {
    Text name = "photo_" + std::to_string(i % 7000);
    if (i >= 14000) name = "photo_" + std::to_string(i);
    if (i >= 7000 && i < 14000) {
      for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
    }
    directory.MakeFile(name);
    expected.push_back(name);
  }
  const auto upper = [](Text name) {
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
    return name;
  };
  // Equal but for case, their bytes decide: "PHOTO_1" before "photo_1".
  std::sort(expected.begin(), expected.end(), [&](const Text& a, const Text& b) {
    const Text ua = upper(a);
    const Text ub = upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*.*")), expected);
}

TEST_F(LinuxFileSystemTest, FiltersByPatternIgnoringCase) {
  for (const char* name : {"a.txt", "B.TXT", "c.txt.bak", "txt", "中.txt", "中文.txt"}) {
    directory.MakeFile(name);
  }
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*.txt")),
            (std::vector<Text>{"a.txt", "B.TXT", Gb("中.txt"), Gb("中文.txt")}));
  // "?" is one character, a Chinese one included.
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "?.TXT")),
            (std::vector<Text>{"a.txt", "B.TXT", Gb("中.txt")}));
}

struct WildcardCase {
  std::u32string pattern;
  std::u32string name;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, Matches) {
  EXPECT_EQ(detail::WildcardMatches(GetParam().pattern, GetParam().name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WildcardTest,
    ::testing::Values(WildcardCase{U"*.*", U"README", true}, WildcardCase{U"*.*", U"x.", true},
                      WildcardCase{U"*.*", U".profile", true}, WildcardCase{U"*", U"a", true},
                      WildcardCase{U"*.txt", U"A.TXT", true},
                      WildcardCase{U"*.txt", U"a.txt.bak", false},
                      WildcardCase{U"*.txt", U"txt", false},
                      WildcardCase{U"*.gz", U"c.tar.gz", true},
                      WildcardCase{U"?.txt", U"ab.txt", false},
                      WildcardCase{U"?.txt", U"中.txt", true}, WildcardCase{U"a*b", U"ab", true},
                      WildcardCase{U"a*b", U"axxb", true}, WildcardCase{U"a*b", U"abc", false},
                      WildcardCase{U"*a*", U"bab", true}, WildcardCase{U"*.", U"x.", true},
                      WildcardCase{U"*.", U"x", false}, WildcardCase{U"É*", U"é1", true},
                      WildcardCase{U"Ж?", U"жж", true}, WildcardCase{U"a*c", U"a*c", true},
                      WildcardCase{U"abc", U"ab", false}, WildcardCase{U"ab", U"abc", false}));

TEST(SimpleUpperCase, FoldsCommonAlphabetsOnly) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'a', U'A'}, {U'Z', U'Z'},   {U'1', U'1'},   {U'é', U'É'}, {U'÷', U'÷'},
      {U'ÿ', U'Ÿ'}, {U'ā', U'Ā'},   {U'ł', U'Ł'},   {U'ž', U'Ž'}, {U'ı', U'ı'},
      {U'ω', U'Ω'}, {U'ς', U'Σ'},   {U'ά', U'Ά'},   {U'ώ', U'Ώ'}, {U'я', U'Я'},
      {U'ё', U'Ё'}, {U'ｚ', U'Ｚ'}, {U'中', U'中'}, {U'ß', U'ß'},
  };
  for (const auto& [lower, upper] : cases) {
    EXPECT_EQ(detail::SimpleUpperCase(lower), upper) << static_cast<std::uint32_t>(lower);
  }
}

TEST(AppendUpperCaseKey, UpperCasesEachCharacterOfTheText) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"photo_01.jpg", "PHOTO_01.JPG"},
      // ASCII, then é (GBK A8 A6) whose É only GB18030's four bytes hold,
      // α (A6 C1) to Α (A6 A1), and ASCII again.
      {"a\xA8\xA6\xA6\xC1.txt", "A\x81\x30\x87\x37\xA6\xA1.TXT"},
      {"\xD6\xD0z", "\xD6\xD0Z"},                  // 中 has no case
      {"a\x81", "A\x81"},                          // a lead byte standing last stays
      {"\x94\x39\xFC\x36x", "\x94\x39\xFC\x36X"},  // 😀 too
  };
  for (const auto& [text, expected] : cases) {
    std::string key = "k:";
    AppendUpperCaseKey(text, key);
    EXPECT_EQ(key, "k:" + expected) << text;
  }
}

TEST_F(LinuxFileSystemTest, ReadsDirectoryHiddenAndLinkAttributes) {
  directory.MakeFile("plain");
  directory.MakeFile(".hidden");
  directory.MakeDirectory("sub");
  directory.MakeDirectory(".hsub");
  directory.MakeLink("sub", "to_sub");
  directory.MakeLink("plain", "to_plain");
  directory.MakeLink("nowhere", "dangling");
  directory.MakeLink("loop", "loop");
  const auto entries = fileSystem.Enumerate(directory.Slashed() + "*.*");
  EXPECT_EQ(entries.size(), 8U);
  EXPECT_EQ(AttributesOf(entries, "plain"), 0U);
  EXPECT_EQ(AttributesOf(entries, ".hidden"), kAttributeHidden);
  EXPECT_EQ(AttributesOf(entries, "sub"), kAttributeDirectory);
  EXPECT_EQ(AttributesOf(entries, ".hsub"), kAttributeDirectory | kAttributeHidden);
  EXPECT_EQ(AttributesOf(entries, "to_sub"), kAttributeDirectory);
  EXPECT_EQ(AttributesOf(entries, "to_plain"), 0U);
  EXPECT_EQ(AttributesOf(entries, "dangling"), 0U);
  EXPECT_EQ(AttributesOf(entries, "loop"), 0U);

  // The single query agrees with the enumeration.
  for (const auto& entry : entries) {
    EXPECT_EQ(fileSystem.Attributes(directory.Slashed() + entry.name), entry.attributes)
        << entry.name;
  }
  EXPECT_EQ(fileSystem.Attributes(directory.Slashed() + "missing"), std::nullopt);
  EXPECT_TRUE(fileSystem.FileExists(directory.Slashed() + "dangling"));
  EXPECT_TRUE(fileSystem.FileExists(directory.Slashed() + "sub"));
  EXPECT_FALSE(fileSystem.FileExists(directory.Slashed() + "missing"));
}

TEST_F(LinuxFileSystemTest, UnreadableAttributesCountAsHidden) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  directory.MakeDirectory("locked");
  directory.MakeFile("locked/inside");
  directory.MakeLink("locked/inside", "through");
  chmod(directory.PathOf("locked").c_str(), 0);
  const auto entries = fileSystem.Enumerate(directory.Slashed() + "through");
  chmod(directory.PathOf("locked").c_str(), 0755);
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].attributes, kAttributeHidden);
}

// Records what an enumeration hands over, the entries left out included.
struct RecordingSink final : EntrySink {
  struct LeftOut {
    Text shownName;
    std::uint32_t attributes;
    LeftOutReason reason;
    bool operator==(const LeftOut&) const = default;
  };
  void Expect(std::size_t) override {}
  void Take(std::string_view name, std::uint32_t) override { taken.emplace_back(name); }
  void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                LeftOutReason reason) override {
    leftOut.push_back({Text(shownName), attributes, reason});
  }
  std::vector<Text> taken;
  std::vector<LeftOut> leftOut;
};

TEST_F(LinuxFileSystemTest, LeavesOutNamesThatAreNotUtf8AndSaysSo) {
  directory.MakeFile("good.txt");
  directory.MakeFile("bad\xFF.txt");
  directory.MakeFile("bad\xC0\xAF.jpg");
  directory.MakeDirectory("dir\xFE.txt");
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*.*")),
            std::vector<Text>{"good.txt"});

  // The pattern is matched against the name as it reads, U+FFFD for each
  // byte that is not UTF-8.
  RecordingSink sink;
  fileSystem.EnumerateInto(directory.Slashed() + "*.txt", sink);
  EXPECT_EQ(sink.taken, std::vector<Text>{"good.txt"});
  const Text mark = Gb("\uFFFD");
  using LeftOut = RecordingSink::LeftOut;
  std::sort(sink.leftOut.begin(), sink.leftOut.end(),
            [](const LeftOut& a, const LeftOut& b) { return a.shownName < b.shownName; });
  EXPECT_EQ(
      sink.leftOut,
      (std::vector<LeftOut>{{"bad" + mark + ".txt", 0, LeftOutReason::NotUtf8},
                            {"dir" + mark + ".txt", kAttributeDirectory, LeftOutReason::NotUtf8}}));
}

TEST_F(LinuxFileSystemTest, YieldsNothingForAMissingDirectoryOrAnEmptyPattern) {
  directory.MakeFile("a");
  EXPECT_TRUE(fileSystem.Enumerate(directory.PathOf("missing/*.*")).empty());
  EXPECT_TRUE(fileSystem.Enumerate(directory.Slashed()).empty());
  EXPECT_TRUE(fileSystem.Enumerate(directory.Slashed() + "\x94\x39").empty());
}

// ---- ReadNames ----

// Every name a rename there could collide with, as the Text the list holds.
TEST_F(LinuxFileSystemTest, ReadNamesGivesFilesFoldersAndHiddenNamesAsText) {
  for (const char* name : {"a.txt", ".hidden", "中文", "bad\xFF"}) directory.MakeFile(name);
  directory.MakeDirectory("sub");
  const NameBlock block = fileSystem.ReadNames(directory.Slashed());
  std::vector<Text> names;
  for (std::size_t k = 0; k < block.Count(); ++k) {
    names.emplace_back(block.Name(k));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<Text>{".hidden", "a.txt", "sub", Gb("中文")}));
  EXPECT_EQ(fileSystem.ReadNames(directory.PathOf("missing/")).Count(), 0U);
}

// The same read with the identities LookUp tells, and none for a folder,
// which may be a mount point that the read shows by another number. (On
// ext4 or tmpfs, where these tests usually run; elsewhere the read may
// rightly give nothing.)
TEST_F(LinuxFileSystemTest, ReadIdentitiesAgreeWithLookUpForAllButFolders) {
  for (const char* name : {"a.txt", "中文"}) directory.MakeFile(name);
  directory.MakeDirectory("sub");
  const Text path = directory.Slashed();
  const auto read = fileSystem.ReadIdentities(path, nullptr);
  if (!read) GTEST_SKIP() << "the temp directory's file system is not known to number alike";
  ASSERT_EQ(read->files.size(), 3U);
  for (std::size_t k = 0; k < read->names.Count(); ++k) {
    const Text name(read->names.Name(k));
    const EntryLookup now = fileSystem.LookUp(path, name);
    const EntryIdentity told = read->Identity(k);
    const EntryIdentity expected = name == "sub" ? EntryIdentity{read->volume, 0} : now.identity;
    EXPECT_EQ(expected, told) << name;
  }
  EXPECT_FALSE(fileSystem.ReadIdentities(directory.PathOf("missing/"), nullptr).has_value());
}

// Asked for some names, the read looks up those alone, in that order, a
// folder on the same volume included; a name with no entry gets no number.
TEST_F(LinuxFileSystemTest, ReadIdentitiesOfWantedNamesAgreeWithLookUp) {
  for (const char* name : {"a.txt", "b.txt", "中文"}) directory.MakeFile(name);
  directory.MakeDirectory("sub");
  const Text path = directory.Slashed();
  NameBlock wanted;
  for (const Text& name : {Gb("中文"), Text("gone"), Text("sub"), Text("a.txt")}) wanted.Add(name);
  const auto read = fileSystem.ReadIdentities(path, &wanted);
  if (!read) GTEST_SKIP() << "the temp directory's file system is not known to number alike";
  ASSERT_EQ(read->names.Count(), 4U);
  for (std::size_t k = 0; k < wanted.Count(); ++k) {
    const Text name(wanted.Name(k));
    EXPECT_EQ(read->names.Name(k), name);
    const EntryLookup now = fileSystem.LookUp(path, name);
    const EntryIdentity expected = name == "gone" ? EntryIdentity{read->volume, 0} : now.identity;
    EXPECT_EQ(expected, read->Identity(k)) << name;
  }
}

// The numbers alone: the same names and numbers, in the same order, and no
// stamps (each would cost a look-up).
TEST_F(LinuxFileSystemTest, ReadNumbersGivesTheReadsNumbersWithoutStamps) {
  for (const char* name : {"a.txt", "中文"}) directory.MakeFile(name);
  directory.MakeDirectory("sub");
  const Text path = directory.Slashed();
  const auto read = fileSystem.ReadIdentities(path, nullptr);
  if (!read) GTEST_SKIP() << "the temp directory's file system is not known to number alike";
  const auto numbers = fileSystem.ReadNumbers(path);
  ASSERT_TRUE(numbers.has_value());
  EXPECT_EQ(numbers->names.bytes, read->names.bytes);
  EXPECT_EQ(numbers->files, read->files);
  EXPECT_EQ(numbers->volume, read->volume);
  EXPECT_TRUE(numbers->stamps.empty());
  EXPECT_FALSE(fileSystem.ReadNumbers(directory.PathOf("missing/")).has_value());
}

// A file made under a freed inode number is another entry: its stamp (the
// inode's generation, its birth time) tells it apart where the number alone
// would not. ext4 hands a freed number to the next file made; where no
// number comes again, there is nothing to tell apart.
TEST_F(LinuxFileSystemTest, ANewEntryUnderAFreedNumberIsAnotherIdentity) {
  const Text path = directory.Slashed();
  for (int attempt = 0; attempt < 64; ++attempt) {
    directory.MakeFile("f", "old");
    const EntryLookup before = fileSystem.LookUp(path, "f");
    ASSERT_EQ(before.state, EntryLookup::State::Found);
    if (!before.identity.sure) GTEST_SKIP() << "this file system keeps no generation or birth time";
    std::filesystem::remove(directory.PathOf("f"));
    directory.MakeFile("f", "impostor");
    const EntryLookup after = fileSystem.LookUp(path, "f");
    if (after.identity.file == before.identity.file) {
      EXPECT_NE(after.identity, before.identity);
      return;
    }
    std::filesystem::remove(directory.PathOf("f"));
  }
  GTEST_SKIP() << "no inode number was given again here";
}

// ---- RenameEntry ----

TEST_F(LinuxFileSystemTest, RenamesAFile) {
  directory.MakeFile("old.txt", "content");
  EXPECT_TRUE(fileSystem.RenameEntry(directory.Slashed(), "old.txt", Gb("新.txt")));
  EXPECT_FALSE(directory.Exists("old.txt"));
  EXPECT_EQ(directory.Read("新.txt"), "content");
}

TEST_F(LinuxFileSystemTest, RenamesADirectory) {
  directory.MakeDirectory("d");
  directory.MakeFile("d/inner");
  EXPECT_TRUE(fileSystem.RenameEntry(directory.Slashed(), "d", "e"));
  EXPECT_TRUE(directory.Exists("e/inner"));
  EXPECT_FALSE(directory.Exists("d"));
}

// One file system serves every thread at once: a batch renames and looks
// its entries up on one thread while another begins and ends batches in the
// same directory over and over, as a second batch or an undo could. The
// open directory is a saving only: every rename lands, every look-up finds.
TEST_F(LinuxFileSystemTest, RenamesHoldWhileAnotherThreadBeginsAndEndsBatches) {
  constexpr int kFiles = 400;
  for (int i = 0; i < kFiles; ++i) directory.MakeFile("a" + std::to_string(i));
  const Text folder = directory.Slashed();
  std::atomic<bool> done{false};
  std::atomic<int> batchesBegun{0};
  std::jthread other([&] {
    while (!done.load()) {
      fileSystem.BeginRenames(folder);
      ++batchesBegun;
      fileSystem.EndRenames();
    }
  });
  // Under way before the renames start, however the threads are scheduled.
  while (batchesBegun.load() == 0) std::this_thread::yield();
  int renamed = 0;
  int found = 0;
  fileSystem.BeginRenames(folder);
  for (int i = 0; i < kFiles; ++i) {
    const Text newName = "b" + std::to_string(i);
    renamed += fileSystem.RenameEntry(folder, "a" + std::to_string(i), newName) ? 1 : 0;
    found += fileSystem.LookUp(folder, newName).state == EntryLookup::State::Found ? 1 : 0;
  }
  fileSystem.EndRenames();
  done = true;
  other.join();
  EXPECT_EQ(renamed, kFiles);
  EXPECT_EQ(found, kFiles);
  EXPECT_TRUE(directory.Exists("b0"));
  EXPECT_TRUE(directory.Exists("b" + std::to_string(kFiles - 1)));
}

TEST_F(LinuxFileSystemTest, NeverReplacesAnExistingTarget) {
  directory.MakeFile("a", "first");
  directory.MakeFile("b", "second");
  directory.MakeDirectory("d");
  directory.MakeDirectory("e");
  directory.MakeLink("nowhere", "dangling");
  EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), "a", "b"));
  EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), "d", "e"));
  EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), "a", "dangling"));
  EXPECT_EQ(directory.Read("a"), "first");
  EXPECT_EQ(directory.Read("b"), "second");
  EXPECT_TRUE(directory.Exists("d"));
}

// Two hard links to one file are two entries: the kernel would report a
// rename between them done while changing nothing.
class HardLinkTest : public LinuxFileSystemTest,
                     public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(HardLinkTest, RenameBetweenTwoLinksIsRefused) {
  const auto& [from, to] = GetParam();
  directory.MakeFile(from, "x");
  ASSERT_EQ(link(directory.PathOf(from).c_str(), directory.PathOf(to).c_str()), 0);
  for (const bool batch : {false, true}) {
    if (batch) fileSystem.BeginRenames(directory.Slashed());
    EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), Gb(from), Gb(to)));
    EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), Gb(to), Gb(from)));
    fileSystem.EndRenames();
  }
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*")).size(), 2U);
  EXPECT_EQ(directory.Read(from), "x");
  EXPECT_EQ(directory.Read(to), "x");
}

INSTANTIATE_TEST_SUITE_P(Names, HardLinkTest,
                         ::testing::Values(std::pair<std::string, std::string>{"a", "b"},
                                           std::pair<std::string, std::string>{"A.txt", "a.txt"},
                                           std::pair<std::string, std::string>{"Ä.txt", "ä.txt"}));

// The kernel reports a rename to the very same name done, and so does
// RenameEntry, for a file with one link or more and for a folder.
TEST_F(LinuxFileSystemTest, RenamingToTheSameNameReportsTheRename) {
  directory.MakeFile("same", "x");
  directory.MakeFile("linked", "y");
  ASSERT_EQ(link(directory.PathOf("linked").c_str(), directory.PathOf("other").c_str()), 0);
  directory.MakeDirectory("folder");
  EXPECT_TRUE(fileSystem.RenameEntry(directory.Slashed(), "same", "same"));
  EXPECT_TRUE(fileSystem.RenameEntry(directory.Slashed(), "linked", "linked"));
  EXPECT_TRUE(fileSystem.RenameEntry(directory.Slashed(), "folder", "folder"));
  EXPECT_EQ(directory.Read("same"), "x");
  EXPECT_EQ(directory.Read("linked"), "y");
  EXPECT_EQ(directory.Read("other"), "y");
  EXPECT_TRUE(directory.Exists("folder"));
}

// No case-insensitive file system can be mounted for a test, so the
// decision that lets a case-only rename through is checked on its own.
TEST(SameEntry, IsTheSourceItselfNeverAnotherLink) {
  struct stat file {};
  file.st_dev = 1;
  file.st_ino = 7;
  file.st_mode = S_IFREG | 0644;
  file.st_nlink = 1;
  struct stat linked = file;
  linked.st_nlink = 2;
  struct stat folder = file;
  folder.st_mode = S_IFDIR | 0755;
  folder.st_nlink = 3;
  struct stat other = file;
  other.st_ino = 8;

  EXPECT_TRUE(detail::SameEntry(file, file, "A.txt", "a.txt"));
  EXPECT_TRUE(detail::SameEntry(folder, folder, "Dir", "DIR"));
  EXPECT_TRUE(detail::SameEntry(file, file, "a.txt", "a.txt"));
  EXPECT_TRUE(detail::SameEntry(linked, linked, "a.txt", "a.txt"));
  EXPECT_FALSE(detail::SameEntry(linked, linked, "A.txt", "a.txt"));
  EXPECT_FALSE(detail::SameEntry(file, file, "a.txt", "b.txt"));
  EXPECT_FALSE(detail::SameEntry(file, other, "A.txt", "a.txt"));
}

TEST_F(LinuxFileSystemTest, RefusesAMissingSource) {
  EXPECT_FALSE(fileSystem.RenameEntry(directory.Slashed(), "missing", "b"));
  EXPECT_FALSE(directory.Exists("b"));
}

class RefusedNameTest : public LinuxFileSystemTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, LeavesTheDirectoryAsItWas) {
  directory.MakeDirectory("inner");
  directory.MakeFile("inner/a", "x");
  const Text inner = directory.PathOf("inner/");
  const Text name = GetParam();
  EXPECT_FALSE(fileSystem.RenameEntry(inner, "a", name));
  EXPECT_FALSE(fileSystem.RenameEntry(inner, name, "b"));
  EXPECT_EQ(directory.Read("inner/a"), "x");
  EXPECT_EQ(Names(fileSystem.Enumerate(inner + "*")), std::vector<Text>{"a"});
  EXPECT_EQ(Names(fileSystem.Enumerate(directory.Slashed() + "*")), std::vector<Text>{"inner"});
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("", ".", "..", "../a", "x/y", "/",
                                           std::string("b\0c", 3),
                                           "\x94\x39",  // a cut four-byte character
                                           "b\xD6"));   // a lead byte standing last

TEST_F(LinuxFileSystemTest, ChecksNamesAsRenameWould) {
  EXPECT_EQ(fileSystem.CheckName("a.txt"), NameFault::None);
  for (const char* bad : {"", ".", "..", "\xD6", "\x94\x39"}) {
    EXPECT_EQ(fileSystem.CheckName(bad), NameFault::Invalid) << bad;
  }
  // A "/" or a zero byte anywhere, in the words read whole and in the tail.
  for (std::size_t at = 0; at < 21; ++at) {
    for (const char inside : {'/', '\0'}) {
      Text name = "photo_000123_v2x.jpg!";
      name[at] = inside;
      EXPECT_EQ(fileSystem.CheckName(name), NameFault::Invalid) << at;
    }
  }
  EXPECT_EQ(fileSystem.CheckName(Text(255, 'a')), NameFault::None);
  EXPECT_EQ(fileSystem.CheckName(Text(256, 'a')), NameFault::TooLong);
  // Measured in UTF-8: 中 is two bytes here and three there.
  std::string chinese;
  for (int i = 0; i < 85; ++i) chinese += "\xD6\xD0";
  EXPECT_EQ(fileSystem.CheckName(chinese), NameFault::None);
  EXPECT_EQ(fileSystem.CheckName(chinese + "\xD6\xD0"), NameFault::TooLong);
}

// Where the file system refuses RENAME_NOREPLACE: the new name reserved
// first, then the entry renamed over that reservation alone. What another
// program does to the name in between (landed right after the reservation)
// keeps its entry and refuses the rename; the entry stays where it was.
struct Reservation {
  const char* label;
  bool folder;
  std::function<void(TemporaryDirectory&)> between;
  bool renamed;
  const char* strangersContent;  // at "b" afterwards, when a file; "" for none
};

void PrintTo(const Reservation& c, std::ostream* os) { *os << c.label; }

class ReservationTest : public LinuxFileSystemTest,
                        public ::testing::WithParamInterface<Reservation> {};

TEST_P(ReservationTest, RenamesOverItsOwnReservationOnly) {
  const Reservation& c = GetParam();
  if (c.folder) {
    directory.MakeDirectory("a");
    directory.MakeFile("a/inside", "1");
  } else {
    directory.MakeFile("a", "1");
  }
  const int fd = open(directory.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const RenameStatus status =
      detail::RenameOverReservation(fd, "a", "b", c.folder, [&] { c.between(directory); });
  close(fd);
  EXPECT_EQ(status.fault, c.renamed ? RenameFault::None : RenameFault::TargetExists) << c.label;
  const std::string moved = c.folder ? "/inside" : "";
  EXPECT_EQ(directory.Read((c.renamed ? "b" : "a") + moved), "1") << c.label;
  EXPECT_EQ(directory.Exists("a"), !c.renamed) << c.label;
  if (*c.strangersContent != '\0') {
    EXPECT_EQ(directory.Read("b"), c.strangersContent) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReservationTest,
    ::testing::Values(
        Reservation{"a file, nothing in between", false, [](TemporaryDirectory&) {}, true, ""},
        Reservation{"a folder, nothing in between", true, [](TemporaryDirectory&) {}, true, ""},
        Reservation{"a stranger moved over the reservation", false,
                    [](TemporaryDirectory& d) {
                      d.MakeFile("stranger", "2");
                      std::filesystem::rename(d.PathOf("stranger"), d.PathOf("b"));
                    },
                    false, "2"},
        Reservation{"a stranger wrote into the reservation", false,
                    [](TemporaryDirectory& d) { std::ofstream(d.PathOf("b"), std::ios::binary) << "3"; },
                    false, "3"},
        Reservation{"a stranger filled the reserved folder", true,
                    [](TemporaryDirectory& d) { d.MakeFile("b/theirs", "4"); }, false, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LinuxFileSystemTest, AReservationIsNeverMadeOverATakenName) {
  directory.MakeFile("a", "1");
  directory.MakeFile("taken", "2");
  directory.MakeDirectory("d");
  const int fd = open(directory.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(detail::RenameOverReservation(fd, "a", "taken", false).fault,
            RenameFault::TargetExists);
  EXPECT_EQ(detail::RenameOverReservation(fd, "d", "taken", true).fault,
            RenameFault::TargetExists);
  close(fd);
  EXPECT_EQ(directory.Read("a"), "1");
  EXPECT_EQ(directory.Read("taken"), "2");
  EXPECT_TRUE(directory.Exists("d"));
}

// A folder's type does not say whether it ignores case where it does not
// fold: it is asked, and a case-sensitive one answers no. (A folder that
// answers yes is FUSE's FAT, in fuse_fat_test.)
TEST_F(LinuxFileSystemTest, AFolderThatTellsCaseApartSaysSoWhenAsked) {
  const int fd = open(directory.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(detail::AnswersToAnotherCase(fd));  // empty: nothing to ask by
  directory.MakeFile("Notes.txt");
  EXPECT_FALSE(detail::AnswersToAnotherCase(fd));
  directory.MakeFile("nOTES.TXT");
  EXPECT_FALSE(detail::AnswersToAnotherCase(fd));
  close(fd);
}

// A case-only change that the no-replace rename refused: through a free
// name when the directory holds the entry under one spelling only, never
// when a second entry differs only in case.
TEST_F(LinuxFileSystemTest, CaseOnlyRenameThroughAFreeNameTouchesNoSecondEntry) {
  directory.MakeFile("A.txt", "1");
  directory.MakeFile("B.txt", "2");
  directory.MakeFile("b.txt", "3");
  const int fd = open(directory.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(detail::RenameCaseThroughFreeName(fd, "A.txt", "a.txt"), RenameStatus{});
  EXPECT_EQ(detail::RenameCaseThroughFreeName(fd, "B.txt", "b.txt").fault,
            RenameFault::TargetExists);
  close(fd);
  EXPECT_FALSE(directory.Exists("A.txt"));
  EXPECT_EQ(directory.Read("a.txt"), "1");
  EXPECT_EQ(directory.Read("B.txt"), "2");
  EXPECT_EQ(directory.Read("b.txt"), "3");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 3U);  // no temporary name left behind
}

// Both ways taken while the entry stands aside (two spellings appear in
// between): it stays under the free name, and the call says which, never
// that nothing happened.
TEST_F(LinuxFileSystemTest, ACaseOnlyRenameThatCannotGoOnOrBackSaysWhereItLeftTheEntry) {
  directory.MakeFile("A.txt", "1");
  const int fd = open(directory.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const RenameStatus status = detail::RenameCaseThroughFreeName(fd, "A.txt", "a.txt", [&] {
    directory.MakeFile("a.txt", "2");
    directory.MakeFile("A.txt", "3");
  });
  close(fd);
  EXPECT_EQ(status, (RenameStatus{RenameFault::LeftAside, 0}));
  EXPECT_EQ(directory.Read(CaseStepName("A.txt", 0)), "1");
  EXPECT_EQ(directory.Read("a.txt"), "2");
  EXPECT_EQ(directory.Read("A.txt"), "3");
}

// ---- The record file ----

TEST_F(LinuxFileSystemTest, OpensTheRecordOnlyWhereItIsAPlainFile) {
  directory.MakeLink("nowhere", "link.txt");
  EXPECT_EQ(fileSystem.OpenRecord(directory.PathOf("link.txt")), nullptr);
  EXPECT_EQ(fileSystem.OpenRecord(std::string("bad\0path", 8)), nullptr);
  auto record = fileSystem.OpenRecord(directory.PathOf("\xBC\xC7.txt"));  // 记.txt
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Append("\xD6\xD0"));  // 中
  EXPECT_TRUE(record->Close());
  EXPECT_EQ(directory.Read("记.txt"), "中");
}

TEST_F(LinuxFileSystemTest, RecordFileLivesInTheGivenDirectory) {
  LinuxFileSystem withRecordDirectory(directory.Path());
  EXPECT_EQ(withRecordDirectory.RecordFilePath(), directory.PathOf("jl.txt"));
}

TEST(ProgramDirectory, HoldsTheRunningProgram) {
  LinuxFileSystem fileSystem;
  const Text program = LinuxFileSystem::ProgramDirectory();
  ASSERT_FALSE(program.empty());
  EXPECT_NE(program.back(), '/');
  EXPECT_TRUE(fileSystem.FileExists(program + "/linux_file_system_test"));
}

TEST_F(LinuxFileSystemTest, RecordDirectoryIsTheProgramsWhenWritable) {
  const std::string data = directory.PathOf("data/tolvane");
  EXPECT_EQ(detail::ChooseRecordDirectory(directory.Path(), data), directory.Path());
  EXPECT_FALSE(directory.Exists("data"));
}

TEST_F(LinuxFileSystemTest, RecordDirectoryFallsBackToTheUsersDataDirectory) {
  const std::string data = directory.PathOf("data/tolvane");
  EXPECT_EQ(detail::ChooseRecordDirectory(directory.PathOf("missing"), data), data);
  EXPECT_TRUE(directory.Exists("data/tolvane"));
  EXPECT_EQ(detail::ChooseRecordDirectory("", data), data);
}

TEST(UserDataDirectory, FollowsTheXdgBaseDirectoryRules) {
  EXPECT_EQ(detail::UserDataDirectory(nullptr, "/home/a"), "/home/a/.local/share/tolvane");
  EXPECT_EQ(detail::UserDataDirectory("", "/home/a"), "/home/a/.local/share/tolvane");
  EXPECT_EQ(detail::UserDataDirectory("/data/", "/home/a"), "/data/tolvane");
  // A relative XDG_DATA_HOME is ignored.
  EXPECT_EQ(detail::UserDataDirectory("data", "/home/a"), "/home/a/.local/share/tolvane");
  // No HOME: the password database's home directory.
  EXPECT_TRUE(detail::UserDataDirectory(nullptr, "").ends_with("/.local/share/tolvane"));
}

TEST_F(LinuxFileSystemTest, RecordDirectoryFallsBackWhenTheProgramsIsReadOnly) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  directory.MakeDirectory("installed");
  chmod(directory.PathOf("installed").c_str(), 0555);
  const std::string data = directory.PathOf("data");
  EXPECT_EQ(detail::ChooseRecordDirectory(directory.PathOf("installed"), data), data);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// An installed copy writes to the user's data directory even for a user who
// could write into /usr/bin.
TEST_F(LinuxFileSystemTest, RecordDirectoryOfAnInstalledCopyIsTheUsersData) {
  const std::string data = directory.PathOf("data");
  for (const char* installed : {"/usr/bin", "/usr/local/bin", "/opt/tolvane/bin"})
    EXPECT_EQ(detail::ChooseRecordDirectory(installed, data), data) << installed;
}

}  // namespace
}  // namespace tolvane
