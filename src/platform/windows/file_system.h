#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/name_order.h"

namespace tolvane {

// The file system of a Windows machine, through the wide (UTF-16) calls.
// Names become GB18030 Text at this edge with the project's own codec, so
// no code page is needed; a name that does not convert (an unpaired
// surrogate) is never listed, only counted (EntrySink::LeaveOut).
// Paths go to Windows in their long form (\\?\), so deep folders work.
// Thread-safe, as FileSystem: it keeps nothing between calls (no directory
// is held open for a batch), and relative paths are made absolute against
// the current directory, which the program sets once before any thread.
// Its parts live by concept: file_system.cpp (names' checks, the record),
// listing.cpp, identities.cpp, renaming.cpp, letter_case.cpp,
// record_location.cpp and folder_check.cpp; Linux's side has the same files.
class WindowsFileSystem final : public FileSystem {
 public:
  // recordDirectory, when given, holds the record file instead of the
  // program's directory (tests).
  explicit WindowsFileSystem(std::optional<Text> recordDirectory = {});

  [[nodiscard]] char DirectorySeparator() const override { return '\\'; }

  // FindFirstFileExW over the directory. Hidden is the hidden attribute,
  // directory the directory attribute; "." and ".." are skipped. Entries
  // come in the order NTFS gives (by name, compared as UTF-16 after simple
  // upper-casing), imposed on every volume so FAT and network drives list
  // alike. "*" any run, "?" one character, case ignored, "*.*" every name;
  // short (8.3) names never match.
  // Enumerate("C:\\d\\*.txt") == {{"a.TXT", 0}, {"b.txt", 0}}
  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override;
  // One FindFirstFileExW pass, no sorting and no pattern.
  [[nodiscard]] NameBlock ReadNames(const Text& directory,
                                    const std::stop_token& stop = {}) override;
  // One enumeration by handle (FileIdBothDirectoryInfo): each name with its
  // file ID, the volume's serial number once.
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override;

  // True, as every Windows file system compares names, except for a folder
  // made case-sensitive (for Linux programs) that says so.
  [[nodiscard]] bool IgnoresCase(const Text& directory) override;
  // AppendUpperCaseKey: simple upper case, one character at a time, as
  // NTFS's upcase table maps them.
  void AppendCaseKey(std::string_view name, std::string& key) const override {
    AppendUpperCaseKey(name, key);
  }

  // GetFileAttributesW, then a first FindFirstFileExW in the folder: what
  // the window asks before it lists a folder.
  [[nodiscard]] FolderCheck CheckListableFolder(const Text& path) override;

  // GetFileAttributesW: the hidden and directory bits.
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text& path) override;

  // MoveFileExW without MOVEFILE_REPLACE_EXISTING: never replaces an entry;
  // a change of letter case only is an ordinary rename. A new name Windows
  // would refuse or change is refused first (see IsAcceptableNewName).
  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override;
  // FormatMessage's words, in the system's language.
  [[nodiscard]] Text SystemMessage(int systemCode) override;

  // Invalid for a name RenameEntry refuses (see IsAcceptableNewName) or
  // that does not convert; TooLong past 255 UTF-16 units.
  // CheckName("CON") == NameFault::Invalid
  [[nodiscard]] NameFault CheckName(std::string_view name) override;

  // True when path names an entry (file, folder or link).
  // The volume serial number and file index of the entry, opened without
  // access and without following a reparse point. Unknown where the file
  // system gives no index (a zero one) or the entry cannot be opened.
  [[nodiscard]] EntryLookup LookUp(const Text& directory, const Text& name) override;

  [[nodiscard]] bool FileExists(const Text& path) override;

  // The record file at path (WindowsRecordFile): the Text's bytes as they
  // are, appended only, links not followed.
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override;

  // "<ProgramDirectory>\jl.txt", or "jl.txt" in the user's local
  // application data folder (…\AppData\Local\Tolvane) when the program's
  // directory is not writable or lies under Program Files.
  // The history: appended as the record (in UTF-8), read and replaced whole.
  [[nodiscard]] std::unique_ptr<RecordFile> OpenHistory(const Text& path) override;
  [[nodiscard]] FileRead ReadHistory(const Text& path) override;
  [[nodiscard]] bool WriteHistory(const Text& path, const Text& text, bool replace) override;

  [[nodiscard]] Text RecordFilePath() override;

  // The directory of the running program (GetModuleFileNameW), without a
  // trailing "\"; "" if unknown.
  [[nodiscard]] static Text ProgramDirectory();

 private:
  // Reads the matching entries of the directory into order.
  static void ReadDirectory(const Text& pathWithPattern, NameOrder& order);

  const std::optional<Text> recordDirectory_;
};

namespace detail {

// A refused MoveFileExW's error as the row's Result explains it.
// RenameFailed(ERROR_SHARING_VIOLATION).fault == RenameFault::InUse
[[nodiscard]] RenameStatus RenameFailed(unsigned long error);

// programDirectory when it is writable and not under one of programFiles,
// otherwise localData (created when missing).
[[nodiscard]] std::wstring ChooseRecordDirectory(const std::wstring& programDirectory,
                                                 const std::vector<std::wstring>& programFiles,
                                                 const std::wstring& localData);

}  // namespace detail

}  // namespace tolvane
