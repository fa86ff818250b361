// The Windows file system under test on the real thing (Windows, or Wine).
#include "platform/windows/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "exec/batch_rename.h"
#include "platform/encoding.h"
#include "platform/windows/names.h"
#include "temporary_directory.h"

namespace tolvane {
namespace {

using testing::PathFromUtf8;
using testing::TemporaryDirectory;

// The Text of a UTF-8 name; the conversion itself is tested on its own.
Text Gb(const std::string& utf8) { return TextFromUtf8(utf8).value(); }

// Keeps the order of the listing, so a comparison against its result checks the sorting as well as
// the names. Attributes are dropped and need their own checks.
std::vector<Text> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<Text> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

// Each test gets a fresh directory and a file system built with no record directory. Such a file
// system takes its record path from the running program's surroundings, so a test that writes a
// record either passes a full path to OpenRecord or builds its own WindowsFileSystem on the
// temporary directory.
class WindowsFileSystemTest : public ::testing::Test {
 protected:
  // Text paths as the window gives them: GB18030, "\"-separated.
  [[nodiscard]] Text Directory() const { return Gb(directory.Slashed()); }
  // For direct Win32 calls, which set up or inspect entries without going through the class under
  // test.
  [[nodiscard]] std::wstring Wide(const std::string& name) const {
    return PathFromUtf8(directory.PathOf(name)).wstring();
  }

  TemporaryDirectory directory;
  WindowsFileSystem fileSystem;
};

// ---- Enumerate ----

TEST_F(WindowsFileSystemTest, YieldsNamesInUpperCasedUtf16Order) {
  // Created out of order, so a listing in creation order would not pass.
  for (const char* name : {"b", "a_", "ab", "B1", "Z", "z1", "_x", "é", "中文", "😀", "ａ"}) {
    directory.MakeFile(name);
  }
  // Upper-casing decides the place of "_" (0x5F): "AB" comes before "A_" because B is 0x42, and
  // "Z" (0x5A) comes before "_x". In lower case "_" would sort ahead of every letter. Comparing
  // UTF-16 units rather than code points puts 😀, whose first unit is 0xD83D, before the full-width
  // letter, which upper-cases to 0xFF21.
  const std::vector<Text> expected = {"ab", "a_",    "b",        "B1",    "Z",     "z1",
                                      "_x", Gb("é"), Gb("中文"), Gb("😀"), Gb("ａ")};
  // None of these names has a dot, so this also shows that "*.*" means every name, as Windows
  // users expect.
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*.*")), expected);
}

// Windows' own matching also looks at 8.3 short names. "notes.txt2" may have one ending in ".TXT",
// and a search for "*.txt" would then return it.
TEST_F(WindowsFileSystemTest, MatchesPatternsByTheLongNameOnly) {
  for (const char* name : {"a.txt", "B.TXT", "notes.txt2", "txt", "中.txt", "README"}) {
    directory.MakeFile(name);
  }
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*.txt")),
            (std::vector<Text>{"a.txt", "B.TXT", Gb("中.txt")}));
  // "?" stands for one character, not one byte: 中 takes two bytes in GB18030 and still matches.
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "?.TXT")),
            (std::vector<Text>{"a.txt", "B.TXT", Gb("中.txt")}));
  EXPECT_EQ(fileSystem.Enumerate(Directory() + "*.*").size(), 6U);
  // A path that ends at the separator has no pattern and lists nothing. A missing folder gives the
  // same empty result, so the caller can't tell the two apart from the listing alone.
  EXPECT_TRUE(fileSystem.Enumerate(Directory()).empty());
  EXPECT_TRUE(fileSystem.Enumerate(Gb(directory.PathOf("missing\\*.*"))).empty());
}

TEST_F(WindowsFileSystemTest, HiddenIsTheAttributeAndFoldersAreMarked) {
  directory.MakeFile("plain");
  directory.MakeFile("secret");
  directory.MakeDirectory("sub");
  directory.MakeDirectory("hsub");
  ASSERT_TRUE(SetFileAttributesW(Wide("secret").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(
      SetFileAttributesW(Wide("hsub").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
  const auto entries = fileSystem.Enumerate(Directory() + "*");
  // The upper-cased order fixes which index belongs to which name, and the checks below rely on
  // it. ASSERT stops the test before a short listing could be indexed out of range.
  ASSERT_EQ(Names(entries), (std::vector<Text>{"hsub", "plain", "secret", "sub"}));
  EXPECT_EQ(entries[0].attributes, kAttributeHidden | kAttributeDirectory);
  // Exactly zero: other bits the system may set on a new file, such as the archive bit, must not
  // come through.
  EXPECT_EQ(entries[1].attributes, 0U);
  EXPECT_EQ(entries[2].attributes, kAttributeHidden);
  EXPECT_EQ(entries[3].attributes, kAttributeDirectory);
  // The single look-up has to report the same bits as the listing for the same entry.
  for (const auto& entry : entries) {
    EXPECT_EQ(fileSystem.Attributes(Directory() + entry.name), entry.attributes) << entry.name;
  }
  // nullopt keeps a missing entry apart from a plain file, whose attributes are 0.
  EXPECT_EQ(fileSystem.Attributes(Directory() + "missing"), std::nullopt);
}

TEST_F(WindowsFileSystemTest, ReadOnlyFilesAreListedPlainAndStillRenamed) {
  directory.MakeFile("locked.txt", "x");
  ASSERT_TRUE(SetFileAttributesW(Wide("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(fileSystem.Enumerate(Directory() + "*")[0].attributes, 0U);
  EXPECT_TRUE(fileSystem.RenameEntry(Directory(), "locked.txt", "moved.txt"));
  EXPECT_EQ(directory.Read("moved.txt"), "x");
  // DeleteFile refuses read-only files, and the destructor of the temporary directory ignores
  // errors, so a file left read-only could stay behind unnoticed.
  SetFileAttributesW(Wide("moved.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Names a GBK code page cannot hold still list and rename: the codec
// carries them as GB18030's four-byte characters.
TEST_F(WindowsFileSystemTest, NamesOutsideCodePage936RoundTrip) {
  const std::string names[] = {"😀.txt", "€uro", "𠀀", "ǹ"};
  // Each file holds its own name as content, so the read after the rename proves that the right
  // file arrived under the new name.
  for (const std::string& name : names) directory.MakeFile(name, name);
  for (const std::string& name : names) {
    EXPECT_TRUE(fileSystem.FileExists(Directory() + Gb(name))) << name;
    EXPECT_TRUE(fileSystem.RenameEntry(Directory(), Gb(name), Gb("新" + name))) << name;
    EXPECT_EQ(directory.Read("新" + name), name);
  }
  // The count is unchanged, so no rename left a second entry behind or lost one, and all the new
  // names can still be listed.
  EXPECT_EQ(fileSystem.Enumerate(Directory() + "*").size(), std::size(names));
}

// A name with a surrogate that is not part of a pair has no Text: it is left
// out of the listing, and the listing says so.
TEST_F(WindowsFileSystemTest, LeavesOutNamesWithAnUnpairedSurrogateAndSaysSo) {
  directory.MakeFile("good.txt");
  // Made through the wide API because valid UTF-8 cannot express a lone surrogate, which rules out
  // MakeFile.
  const HANDLE made = CreateFileW((Wide("bad") + L"\xD800.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (made == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this file system refuses such a name";
  CloseHandle(made);
  // Sorts what the enumeration reports into names taken and names left out. A name left out must
  // arrive with its reason and must not show up in both lists.
  struct Recording final : EntrySink {
    void Expect(std::size_t) override {}
    void Take(std::string_view name, std::uint32_t) override { taken.emplace_back(name); }
    void LeaveOut(std::string_view shownName, std::uint32_t, LeftOutReason reason) override {
      leftOut.emplace_back(shownName);
      reasons.push_back(reason);
    }
    std::vector<Text> taken;
    std::vector<Text> leftOut;
    std::vector<LeftOutReason> reasons;
  } sink;
  fileSystem.EnumerateInto(Directory() + "*.txt", sink);
  EXPECT_EQ(sink.taken, std::vector<Text>{"good.txt"});
  // The shown name has U+FFFD in place of the surrogate. It is for display only and would not open
  // the file.
  EXPECT_EQ(sink.leftOut, std::vector<Text>{"bad" + Gb("\uFFFD") + ".txt"});
  EXPECT_EQ(sink.reasons, std::vector<LeftOutReason>{LeftOutReason::UnpairedSurrogate});
  DeleteFileW((Wide("bad") + L"\xD800.txt").c_str());
}

// U+FFFD is what the system shows for a name it could not convert (Wine,
// for a Linux name that is not UTF-8), and such a name leads nowhere; one
// that truly holds the mark opens its entry, and is listed and renamed.
TEST_F(WindowsFileSystemTest, ANameHoldingTheReplacementMarkThatLeadsBackIsListed) {
  const Text marked = "a" + Gb("\uFFFD") + ".txt";
  directory.MakeFile("a\uFFFD.txt", "1");
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*.txt")), std::vector<Text>{marked});
  EXPECT_TRUE(fileSystem.RenameEntry(Directory(), marked, "b.txt"));
  EXPECT_EQ(directory.Read("b.txt"), "1");
}

// ---- ReadNames ----

// Every name a rename there could collide with, as the Text the list holds.
TEST_F(WindowsFileSystemTest, ReadNamesGivesFilesFoldersAndHiddenNamesAsText) {
  for (const char* name : {"a.txt", "hidden", "中文", "😀"}) directory.MakeFile(name);
  SetFileAttributesW(Wide("hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
  directory.MakeDirectory("sub");
  const NameBlock block = fileSystem.ReadNames(Directory());
  std::vector<Text> names;
  for (std::size_t k = 0; k < block.Count(); ++k) names.emplace_back(block.Name(k));
  // ReadNames promises no order here, so the test sorts. The order is by GB18030 bytes, which puts
  // 😀 (first byte 0x94) before 中文 (first byte 0xD6), the reverse of their order as UTF-16 units.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<Text>{"a.txt", "hidden", "sub", Gb("\xF0\x9F\x98\x80"), Gb("中文")}));
  EXPECT_EQ(fileSystem.ReadNames(Gb(directory.PathOf("missing\\"))).Count(), 0U);
}

// The same names with the file IDs a look-up tells, and none for a folder,
// which may be a mount point that the enumeration shows by another number.
TEST_F(WindowsFileSystemTest, ReadIdentitiesAgreeWithLookUpForAllButFolders) {
  for (const char* name : {"a.txt", "中文"}) directory.MakeFile(name);
  directory.MakeDirectory("sub");
  const auto read = fileSystem.ReadIdentities(Directory(), nullptr);
  ASSERT_TRUE(read.has_value());
  // The folder has an entry in files too, which keeps files and names parallel by index.
  ASSERT_EQ(read->files.size(), 3U);
  for (std::size_t k = 0; k < read->names.Count(); ++k) {
    const Text name(read->names.Name(k));
    const EntryIdentity told = read->Identity(k);
    // A folder is expected to carry the right volume but the number 0, which means no ID is known.
    // Files must match the look-up in both parts.
    const EntryIdentity expected = name == "sub" ? EntryIdentity{read->volume, 0}
                                                 : fileSystem.LookUp(Directory(), name).identity;
    EXPECT_EQ(expected, told) << name;
  }
  // Unlike ReadNames, which returns an empty block for a missing folder, this one reports failure,
  // so an empty folder and an unreadable one stay distinct.
  EXPECT_FALSE(fileSystem.ReadIdentities(Gb(directory.PathOf("missing\\")), nullptr).has_value());
}

// ---- RenameEntry ----

TEST_F(WindowsFileSystemTest, RenamesFilesAndFoldersWithoutReplacing) {
  directory.MakeFile("a", "first");
  directory.MakeFile("b", "second");
  directory.MakeDirectory("d");
  directory.MakeFile("d\\inner");
  // The target exists, so the rename must fail instead of overwriting. The contents read at the
  // end prove that neither file was touched.
  EXPECT_FALSE(fileSystem.RenameEntry(Directory(), "a", "b"));
  EXPECT_FALSE(fileSystem.RenameEntry(Directory(), "a", "D"));  // a folder, in another case
  EXPECT_FALSE(fileSystem.RenameEntry(Directory(), "missing", "c"));
  // A folder moves with its contents, which is why the inner file is then looked for under the new
  // name.
  EXPECT_TRUE(fileSystem.RenameEntry(Directory(), "d", Gb("文件夹")));
  EXPECT_TRUE(directory.Exists("文件夹\\inner"));
  EXPECT_EQ(directory.Read("a"), "first");
  EXPECT_EQ(directory.Read("b"), "second");
}

// On a folder that ignores case the new name already exists, as the very entry being renamed. The
// rule against replacing must not refuse this, and the listing must show the new spelling.
TEST_F(WindowsFileSystemTest, ACaseOnlyRenameIsAnOrdinaryRename) {
  directory.MakeFile("photo.jpg", "x");
  directory.MakeDirectory("folder");
  EXPECT_TRUE(fileSystem.RenameEntry(Directory(), "photo.jpg", "PHOTO.JPG"));
  EXPECT_TRUE(fileSystem.RenameEntry(Directory(), "folder", "Folder"));
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*")),
            (std::vector<Text>{"Folder", "PHOTO.JPG"}));
}

TEST_F(WindowsFileSystemTest, FoldersIgnoreCaseAndKeysUpperCaseEachCharacter) {
  EXPECT_TRUE(fileSystem.IgnoresCase(Directory()));
  EXPECT_TRUE(fileSystem.IgnoresCase("C:\\"));
  std::string key;
  // Latin, Greek, Cyrillic and full-width letters fold; Chinese and a
  // character outside the basic plane (𠀀) stay as they are.
  fileSystem.AppendCaseKey(Gb("aé.txtαяａ中𠀀"), key);
  // The key stays in GB18030, like the name it was made from. Two names that differ only in letter
  // case give equal keys, so keys can be compared byte for byte.
  EXPECT_EQ(key, Gb("AÉ.TXTΑЯＡ中𠀀"));
}

TEST_F(WindowsFileSystemTest, ADirectoryWithoutItsSeparatorStillNamesIt) {
  directory.MakeFile("a", "x");
  // The directory is given first with no separator and then with a forward slash. Simply joining
  // directory and name would break the first case by producing a sibling of the directory.
  EXPECT_TRUE(fileSystem.RenameEntry(Gb(directory.Path()), "a", "b"));
  EXPECT_TRUE(fileSystem.RenameEntry(Gb(directory.Path() + "/"), "b", "c"));
  EXPECT_EQ(directory.Read("c"), "x");
}

class RefusedNameTest : public WindowsFileSystemTest,
                        public ::testing::WithParamInterface<std::string> {};

// The file sits one level down so that a name that escapes is noticed: "..\a", if accepted, would
// move it into the outer directory, which is listed as well.
TEST_P(RefusedNameTest, LeavesTheDirectoryAsItWas) {
  directory.MakeDirectory("inner");
  directory.MakeFile("inner\\a", "x");
  const Text inner = Gb(directory.PathOf("inner\\"));
  EXPECT_FALSE(fileSystem.RenameEntry(inner, "a", GetParam()));
  EXPECT_EQ(directory.Read("inner\\a"), "x");
  EXPECT_EQ(Names(fileSystem.Enumerate(inner + "*")), std::vector<Text>{"a"});
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*")), std::vector<Text>{"inner"});
}

// The name with the null byte needs its length given, since a plain literal would end after "b".
// "CON .txt" is here because a space before the dot doesn't stop the stem from being a device
// name. The cases are numbered in test output, so inserting one shifts those after it.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("", ".", "..", "..\\a", "x\\y", "x/y", "C:\\a",
                                           "a:stream", "a*", "a?", "a\"b", "a<b", "a>b", "a|b",
                                           std::string("b\0c", 3), "tab\there", "CON", "con.txt",
                                           "NUL", "Nul.tar.gz", "PRN", "AUX", "COM1", "com9.log",
                                           "LPT1", "LPT3.txt", "CONIN$", "conout$", "CON .txt",
                                           "trailing.", "trailing ",
                                           "\x94\x39",  // a cut four-byte character
                                           "b\xD6"));   // a lead byte standing last

// In a batch, a name Windows refuses reads "失败" and the batch goes on.
TEST_F(WindowsFileSystemTest, RefusedNamesFailTheirRowsInABatch) {
  for (const char* name : {"a", "b", "c", "d"}) directory.MakeFile(name, name);
  RenameList list;
  // Only the third row has a name Windows accepts. It stands between refused rows, so its success
  // shows that the batch went on after a failure.
  const std::pair<Text, Text> rows[] = {{"a", "CON"}, {"b", "x?y"}, {"c", "c2"}, {"d", "d:e"}};
  for (const auto& [oldName, newName] : rows)
    list.SetCellText(list.AppendRow(oldName), Column::New, newName);
  // Built on the temporary directory so that the batch's jl.txt lands there and not beside the
  // test program. The final listing therefore includes it.
  WindowsFileSystem withRecord(Gb(directory.Path()));

  const BatchOutcome outcome =
      BatchRename(Directory(), list, withRecord, [] { return DateTime{}; });

  EXPECT_EQ(outcome.succeeded, 1);
  const std::string_view results[] = {kResultFailed, kResultFailed, kResultSucceeded,
                                      kResultFailed};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(list.CellText(row, Column::Result), results[row]) << row;
  EXPECT_EQ(Names(fileSystem.Enumerate(Directory() + "*")),
            (std::vector<Text>{"a", "b", "c2", "d", "jl.txt"}));
}

TEST(WindowsNames, DeviceNamesAreWholeStems) {
  // A reserved word counts only as the whole stem before the dot, and COM and LPT need exactly one
  // digit: "COM1" is refused while "COM10" and "COM" are ordinary names.
  for (const char16_t* name :
       {u"CONSOLE", u"COM", u"COM10", u"LPT", u"NULL.txt", u"xCON", u"aux_file", u"CON_"}) {
    EXPECT_FALSE(detail::IsReservedDeviceName(name));
    EXPECT_TRUE(detail::IsAcceptableNewName(name));
  }
  // The superscript digit one counts as a port digit too, as Windows treats it.
  EXPECT_TRUE(detail::IsReservedDeviceName(u"COM\u00B9"));
  EXPECT_TRUE(detail::IsAcceptableNewName(u" leading space"));
  EXPECT_TRUE(detail::IsAcceptableNewName(u".profile"));
}

// ---- the record file ----

TEST_F(WindowsFileSystemTest, RecordHoldsTheTextsBytesAfterWhatWasThere) {
  directory.MakeFile("jl.txt", "old\r\n");
  const auto record = fileSystem.OpenRecord(Gb(directory.PathOf("jl.txt")));
  ASSERT_NE(record, nullptr);
  // 中 is code page 936's own two bytes; 😀 has none there and stays in
  // GB18030's four-byte form.
  EXPECT_TRUE(record->Append("\xD6\xD0\r\n"));
  EXPECT_EQ(directory.Read("jl.txt"), "old\r\n\xD6\xD0\r\n");  // there before Close
  EXPECT_TRUE(record->Append("\x94\x39\xFC\x36\r\n"));
  EXPECT_TRUE(record->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "old\r\n\xD6\xD0\r\n\x94\x39\xFC\x36\r\n");
}

TEST_F(WindowsFileSystemTest, AMissingRecordIsMadeByTheFirstLineOnly) {
  const Text path = Gb(directory.PathOf("jl.txt"));
  // Opening a path with no file succeeds without creating anything, so a record that is opened and
  // closed unused leaves no empty file.
  auto unused = fileSystem.OpenRecord(path);
  ASSERT_NE(unused, nullptr);
  EXPECT_TRUE(unused->Close());
  EXPECT_FALSE(directory.Exists("jl.txt"));

  const auto record = fileSystem.OpenRecord(path);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Append("x"));
  // Bytes that are no whole characters write nothing, then or later.
  EXPECT_FALSE(record->Append("y\x94\x39"));
  EXPECT_FALSE(record->Append("z"));
  // A failed Append is remembered: later pieces are refused even if they are valid, and Close
  // reports the failure. The "y" before the broken character isn't written either, so each piece
  // goes in whole or not at all.
  EXPECT_FALSE(record->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "x");
}

TEST_F(WindowsFileSystemTest, RecordRefusesWhatIsNoPlainFile) {
  directory.MakeDirectory("folder.txt");
  EXPECT_EQ(fileSystem.OpenRecord(Gb(directory.PathOf("folder.txt"))), nullptr);
  // Opening NUL would work at system level and swallow each line, so it has to be refused when the
  // record is opened.
  EXPECT_EQ(fileSystem.OpenRecord("NUL"), nullptr);  // a device
  // In a folder that does not exist the first line fails, and says so.
  const auto record = fileSystem.OpenRecord(Gb(directory.PathOf("missing\\jl.txt")));
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->Append("x"));
  EXPECT_FALSE(record->Close());
}

TEST_F(WindowsFileSystemTest, ChecksNamesAsRenameWould) {
  EXPECT_EQ(fileSystem.CheckName("a.txt"), NameFault::None);
  EXPECT_EQ(fileSystem.CheckName(Gb("中文😀")), NameFault::None);
  for (const char* bad : {"", "..", "a\\b", "a/b", "CON", "nul.txt", "a?", "a:b", "x.", "\xD6"}) {
    EXPECT_EQ(fileSystem.CheckName(bad), NameFault::Invalid) << bad;
  }
  // 255 is the longest name accepted and 256 the first refused, and the fault differs from that of
  // a name with bad characters.
  EXPECT_EQ(fileSystem.CheckName(Text(255, 'a')), NameFault::None);
  EXPECT_EQ(fileSystem.CheckName(Text(256, 'a')), NameFault::TooLong);
  // 255 characters, two bytes each in GB18030, one UTF-16 unit each.
  std::string chinese;
  // This makes 510 bytes, which would fail if the limit were counted in bytes.
  for (int i = 0; i < 255; ++i) chinese += "\xD6\xD0";
  EXPECT_EQ(fileSystem.CheckName(chinese), NameFault::None);
}

TEST_F(WindowsFileSystemTest, RecordFileLivesInTheGivenDirectory) {
  WindowsFileSystem withRecordDirectory(Gb(directory.Path()));
  EXPECT_EQ(withRecordDirectory.RecordFilePath(), Gb(directory.PathOf("jl.txt")));
}

TEST(ProgramDirectory, HoldsTheRunningProgram) {
  WindowsFileSystem fileSystem;
  const Text program = WindowsFileSystem::ProgramDirectory();
  ASSERT_FALSE(program.empty());
  EXPECT_NE(program.back(), '\\');
  // Depends on the name of the test executable: renaming the build target breaks this line.
  EXPECT_TRUE(fileSystem.FileExists(program + "\\windows_file_system_test.exe"));
  // A test build's directory is writable, so the record lives beside it.
  EXPECT_EQ(fileSystem.RecordFilePath(), program + "\\jl.txt");
}

TEST_F(WindowsFileSystemTest, RecordDirectoryIsTheProgramsWhenWritableAndNotInstalled) {
  const std::wstring program = PathFromUtf8(directory.Path()).wstring();
  const std::wstring data = PathFromUtf8(directory.PathOf("data")).wstring();
  // The program folder is writable and not under the given install root, so it is chosen. The data
  // folder must then not be created as a side effect.
  EXPECT_EQ(detail::ChooseRecordDirectory(program, {L"C:\\Program Files"}, data), program);
  EXPECT_FALSE(directory.Exists("data"));
  // Under Program Files (any letter case), or missing: the user's data.
  EXPECT_EQ(detail::ChooseRecordDirectory(program, {program.substr(0, program.rfind(L'\\'))}, data),
            data);
  EXPECT_TRUE(directory.Exists("data"));
  // With no install roots at all, the missing program folder alone is enough to fall back to the
  // data folder.
  EXPECT_EQ(detail::ChooseRecordDirectory(data + L"\\missing", {}, data), data);
}

// Windows doesn't normalise a path that starts with \\?\, so slashes must be turned and ".."
// resolved before the prefix is added. A network path takes the UNC form, and a path that already
// has the prefix is returned unchanged, so applying the function twice does no harm.
TEST(LongPath, MakesAbsoluteBackslashedExtendedPaths) {
  EXPECT_EQ(detail::LongPath(L"C:/a/b"), L"\\\\?\\C:\\a\\b");
  EXPECT_EQ(detail::LongPath(L"C:\\a\\..\\b\\"), L"\\\\?\\C:\\b\\");
  EXPECT_EQ(detail::LongPath(L"\\\\server\\share\\x"), L"\\\\?\\UNC\\server\\share\\x");
  EXPECT_EQ(detail::LongPath(L"\\\\?\\C:\\kept"), L"\\\\?\\C:\\kept");
}

TEST_F(WindowsFileSystemTest, WorksBeyondMaxPath) {
  std::string deep;
  // Twelve names of 30 characters with 11 separators make 371 characters, well beyond the 260 of
  // MAX_PATH, while each single name stays under the limit of 255. Each level is created in turn
  // because MakeDirectory makes only the last one.
  for (int level = 0; level < 12; ++level) {
    deep += (level == 0 ? "" : "\\") + std::string(30, static_cast<char>('a' + level));
    directory.MakeDirectory(deep);
  }
  directory.MakeFile(deep + "\\file", "deep");
  const Text folder = Gb(directory.PathOf(deep) + "\\");
  // Guards the test itself: with a shorter path the calls below would pass without showing
  // anything about long paths.
  ASSERT_GT(folder.size(), 300U);
  EXPECT_EQ(Names(fileSystem.Enumerate(folder + "*")), std::vector<Text>{"file"});
  EXPECT_TRUE(fileSystem.RenameEntry(folder, "file", "renamed"));
  EXPECT_TRUE(fileSystem.FileExists(folder + "renamed"));
  EXPECT_EQ(fileSystem.Attributes(folder + "renamed"), 0U);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(CheckListableFolder, NamesTheProblem) {
  TemporaryDirectory directory;
  directory.MakeFile("file");
  const Text root = Gb(directory.Path());
  WindowsFileSystem fileSystem;
  EXPECT_EQ(fileSystem.CheckListableFolder(root).problem, FolderProblem::None);
  EXPECT_EQ(fileSystem.CheckListableFolder(root + "\\").problem, FolderProblem::None);
  EXPECT_EQ(fileSystem.CheckListableFolder(root + "\\file").problem, FolderProblem::NotAFolder);
  // A failure also carries the system's own message, which must not be empty.
  const FolderCheck missing = fileSystem.CheckListableFolder(root + "\\missing");
  EXPECT_EQ(missing.problem, FolderProblem::NotFound);
  EXPECT_FALSE(missing.systemMessage.empty());
  // Windows reports a missing parent with a different error code from a missing last part, and
  // both have to come out as NotFound.
  EXPECT_EQ(fileSystem.CheckListableFolder(root + "\\missing\\deeper").problem, FolderProblem::NotFound);
}

// ---- LookUp ----

// The identity follows the entry across a rename and tells a newcomer under
// the same name apart; a free name is missing.
TEST_F(WindowsFileSystemTest, LookUpTellsTheEntryNotTheName) {
  directory.MakeFile("a.txt");
  directory.MakeDirectory("sub");
  const EntryLookup before = fileSystem.LookUp(Directory(), "a.txt");
  ASSERT_EQ(before.state, EntryLookup::State::Found);
  ASSERT_TRUE(fileSystem.RenameEntry(Directory(), "a.txt", "b.txt"));
  EXPECT_EQ(fileSystem.LookUp(Directory(), "b.txt").identity, before.identity);
  EXPECT_EQ(fileSystem.LookUp(Directory(), "a.txt").state, EntryLookup::State::Missing);
  EXPECT_EQ(fileSystem.LookUp(Directory(), "sub").state, EntryLookup::State::Found);

  // The original is moved aside rather than deleted. As long as it exists, the file system can't
  // give its ID to the newcomer, which would make the two identities equal by chance.
  ASSERT_TRUE(MoveFileExW(Wide("b.txt").c_str(), Wide("kept.txt").c_str(), 0));
  directory.MakeFile("b.txt");
  const EntryLookup newcomer = fileSystem.LookUp(Directory(), "b.txt");
  EXPECT_EQ(newcomer.state, EntryLookup::State::Found);
  EXPECT_NE(newcomer.identity, before.identity);
}

}  // namespace
}  // namespace tolvane
