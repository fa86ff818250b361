/*
 * Lists, identifies and renames directory entries through the Win32 file API, and decides where
 * the record is kept. Text is converted to UTF-16 on the way in and names are converted back on
 * the way out; input that does not convert ends a method early with its failure value. LongPath
 * makes a path absolute and literal, so names are appended after it and the methods that take a
 * bare name check it first. Handles live no longer than one call, and the one member used here,
 * recordDirectory_, is read by RecordFilePath.
 */
#include "platform/windows/windows_file_system.h"

// windows.h first: the headers below it depend on its definitions.
#include <windows.h>
// clang-format off
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/name_order.h"
#include "platform/utf16.h"
#include "platform/utf8.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_names.h"
#include "platform/windows/windows_record_file.h"

namespace tolvane {
namespace {

constexpr wchar_t kRecordFileName[] = L"jl.txt";
constexpr wchar_t kDataFolderName[] = L"Tolvane";
// The longest name NTFS, FAT and exFAT hold, in UTF-16 units.
constexpr std::size_t kMaxNameUnits = 255;

// Search handles end with FindClose, not CloseHandle, hence two deleters. A failed
// FindFirstFileExW gives INVALID_HANDLE_VALUE, which is not null, so callers compare with that
// value instead of testing the pointer.
struct FindCloser {
  void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

// The portable attribute bits of Windows' own, bit by bit: equal values
// today, but nothing outside this file relies on that.
[[nodiscard]] std::uint32_t PortableAttributes(DWORD attributes) {
  return ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? kAttributeHidden : 0) |
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kAttributeDirectory : 0);
}

[[nodiscard]] bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// An empty directory stands for the current one: adding only a separator to it would name the root
// of the current drive. "C:\a" becomes "C:\a\", while "C:/a/" stays as it is.
[[nodiscard]] std::wstring WithSeparator(std::wstring directory) {
  if (directory.empty()) return L".\\";
  if (!IsSeparator(directory.back())) directory += L'\\';
  return directory;
}

// Code points of a UTF-16 name, U+FFFD for a surrogate that is not part of
// a pair; false when there was one.
[[nodiscard]] bool DecodeWide(std::wstring_view wide, std::u32string& out) {
  out.clear();
  bool paired = true;
  while (!wide.empty()) {
    // A length of 0 marks an unpaired surrogate. One unit is skipped then, because removing
    // nothing would keep the loop on the same unit for good: "a", a lone 0xD800 and "b" give three
    // code points and false.
    const Utf16Decoded decoded = DecodeUtf16First(wide);
    paired = paired && decoded.length != 0;
    out.push_back(decoded.length == 0 ? U'\uFFFD' : decoded.codePoint);
    wide.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
  }
  return paired;
}

// A path that does not fit is cut and reported with the full buffer size, so only a length below
// the size proves it complete. Otherwise the buffer doubles, 260 to 520 to 1040 units, and the
// call is made again. Empty on failure.
[[nodiscard]] std::wstring ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The folder without a trailing separator, or empty when the path is unknown. The prefix is taken
// off so that the result compares with what KnownFolder returns. The UNC form is tested first
// because the shorter prefix matches it too: "\\?\UNC\srv\x" becomes "\\srv\x".
[[nodiscard]] std::wstring ProgramDirectoryWide() {
  std::wstring path = ModuleFileName();
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  path.resize(slash);
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

[[nodiscard]] std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  // The shell allocates the string and the caller frees it, also after a failure; CoTaskMemFree
  // accepts the null that may be left. An empty result tells callers that the folder is not
  // available.
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) result = path;
  CoTaskMemFree(path);
  return result;
}

// An equal start is not enough, as the match has to end at a folder boundary. "C:\Program Files
// (x86)\T" shares all 16 units of "C:\Program Files", but the next unit is a space, so it is not
// inside. An empty folder contains nothing, which keeps a failed KnownFolder from matching every
// path.
[[nodiscard]] bool StartsWithFolder(const std::wstring& path, const std::wstring& folder) {
  if (folder.empty() || path.size() < folder.size()) return false;
  const bool sameStart =
      CompareStringOrdinal(path.data(), static_cast<int>(folder.size()), folder.data(),
                           static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
  return sameStart && (path.size() == folder.size() || IsSeparator(path[folder.size()]) ||
                       IsSeparator(folder.back()));
}

// Whether a file can be made in directory: asks by making one, which
// ACLs, read-only media and locked-down folders all answer truthfully.
[[nodiscard]] bool IsWritableDirectory(const std::wstring& directory) {
  std::wstring probe(MAX_PATH + 1, L'\0');
  // Given 0 as its number, GetTempFileNameW finds a free name and creates the file itself, which
  // is the actual test; the empty file then has to be deleted.
  if (GetTempFileNameW(detail::LongPath(directory).c_str(), L"tlv", 0, probe.data()) == 0) {
    return false;
  }
  DeleteFileW(probe.c_str());
  return true;
}

// Ordinal comparison goes by the system's uppercase table and not by the user's language, so the
// result does not change with regional settings.
[[nodiscard]] bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The name an entry is stored under, as its directory lists it.
[[nodiscard]] std::wstring StoredName(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const FindHandle find(
      FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
  return find.get() == INVALID_HANDLE_VALUE ? std::wstring() : std::wstring(found.cFileName);
}

// A case-only rename by way of a free temporary name, for file systems that
// report such a rename done while keeping the old name (Wine's, some network
// shares). If the second step fails, the entry gets its old name back.
[[nodiscard]] bool RenameCaseInTwoSteps(const std::wstring& base, const std::wstring& from,
                                        const std::wstring& to) {
  // A failed first move has changed nothing, so another number is tried, up to 100 times. Once the
  // entry has moved, the loop ends either way: with the new name, or with the attempt to restore
  // the old one. The step name lies in the same directory, so both moves are plain renames.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring step = base + to + L".~" + std::to_wstring(GetTickCount64() + attempt);
    if (!MoveFileExW((base + from).c_str(), step.c_str(), 0)) continue;
    if (MoveFileExW(step.c_str(), (base + to).c_str(), 0)) return true;
    MoveFileExW(step.c_str(), (base + from).c_str(), 0);
    return false;
  }
  return false;
}

}  // namespace

namespace detail {

// Folds the system's many codes into the few faults that callers tell apart. The code itself goes
// along in each case, also with Other, so the exact reason is not lost.
RenameStatus RenameFailed(unsigned long error) {
  const int code = static_cast<int>(error);
  switch (error) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return {RenameFault::TargetExists, code};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return {RenameFault::SourceMissing, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return {RenameFault::NoPermission, code};
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return {RenameFault::InvalidName, code};
    case ERROR_FILENAME_EXCED_RANGE:
      return {RenameFault::NameTooLong, code};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {RenameFault::InUse, code};
    default:
      return {RenameFault::Other, code};
  }
}

std::wstring LongPath(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\")) return path;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  // The first call counts the terminating zero and the second does not, so success means a length
  // below size. A larger one means the full path grew between the calls, as when the current
  // directory changed.
  if (length == 0 || length >= size) return path;
  full.resize(length);
  if (full.starts_with(L"\\\\.\\")) return full;  // a device path stays as it is
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring ChooseRecordDirectory(const std::wstring& programDirectory,
                                   const std::vector<std::wstring>& programFiles,
                                   const std::wstring& localData) {
  // An installed copy keeps its record with the user's data, also when the
  // user (an administrator, say) could write into Program Files.
  const bool installed = std::any_of(
      programFiles.begin(), programFiles.end(),
      [&](const std::wstring& folder) { return StartsWithFolder(programDirectory, folder); });
  // The installed test comes first, so no probe file is ever made under Program Files.
  if (!installed && !programDirectory.empty() && IsWritableDirectory(programDirectory)) {
    return programDirectory;
  }
  // Without a data folder the program's own directory is the last resort, even if it is not
  // writable or is empty.
  if (localData.empty()) return programDirectory;
  // The result is ignored because the call also fails when the folder is already there. It creates
  // one level only, so the parent has to exist.
  CreateDirectoryW(LongPath(localData).c_str(), nullptr);
  return localData;
}

}  // namespace detail

WindowsFileSystem::WindowsFileSystem(std::optional<Text> recordDirectory)
    : recordDirectory_(std::move(recordDirectory)) {}

// Entries are gathered in order before Emit hands them on. ReadDirectory reports no failure, so
// Emit runs also when nothing could be read.
void WindowsFileSystem::EnumerateInto(const Text& pathWithPattern, EntrySink& sink) {
  NameOrder order;
  order.Watch(sink);
  ReadDirectory(pathWithPattern, order);
  order.Emit(sink);
}

void WindowsFileSystem::ReadDirectory(const Text& pathWithPattern, NameOrder& order) {
  const auto wide = detail::WideFromText(pathWithPattern);
  if (!wide) return;
  // "C:\a\*.txt" splits into "C:\a\" and "*.txt"; without a separator the whole text is the
  // pattern, for the current directory. A path ending in a separator leaves an empty pattern and
  // lists nothing.
  const auto slash = wide->find_last_of(L"\\/");
  const std::wstring directory = slash == std::wstring::npos ? L"." : wide->substr(0, slash + 1);
  const std::wstring patternWide = slash == std::wstring::npos ? *wide : wide->substr(slash + 1);
  std::u32string pattern;
  if (!DecodeWide(patternWide, pattern) || pattern.empty()) return;

  // Every entry, matched here: Windows' own matching would also match the
  // short 8.3 names ("*.txt" finding "notes.txt2" by "NOTES~1.TXT").
  WIN32_FIND_DATAW found{};
  const FindHandle find(
      FindFirstFileExW((WithSeparator(detail::LongPath(directory)) + L"*").c_str(), FindExInfoBasic,
                       &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (find.get() == INVALID_HANDLE_VALUE) return;
  std::u32string codePoints;
  std::string utf8;
  do {
    const std::wstring_view name = found.cFileName;
    // In a do-while loop, continue goes on to the condition, so FindNextFileW still advances the
    // search here and at the later skips.
    if (name == L"." || name == L"..") continue;
    // Asked before the pattern is tried, so entries that do not match count as read too, and a
    // long search without matches can still be ended.
    if (!order.Read()) break;
    const bool paired = DecodeWide(name, codePoints);
    // Both sides are code points, so a character outside the BMP, two units in UTF-16, is matched
    // as one character.
    if (!detail::WildcardMatches(pattern, codePoints)) continue;
    const std::uint32_t attributes = PortableAttributes(found.dwFileAttributes);
    if (!paired) {
      // Never shown, never touched: no name in the list could stand for it.
      order.LeaveOut(codePoints, attributes, LeftOutReason::UnpairedSurrogate);
      continue;
    }
    utf8.clear();
    for (const char32_t codePoint : codePoints) AppendUtf8(codePoint, utf8);
    order.Add(utf8, codePoints, attributes);
  } while (FindNextFileW(find.get(), &found));
}

// Names come in the order the system lists them, and those that do not convert to Text are left
// out. The block may be partial: a stop request or an error ends the loop and keeps what was read.
// The stop is looked at after each entry, so the first is read in any case.
NameBlock WindowsFileSystem::ReadNames(const Text& directory, const std::stop_token& stop) {
  NameBlock block;
  const auto wide = detail::WideFromText(directory);
  if (!wide) return block;
  WIN32_FIND_DATAW found{};
  const FindHandle find(FindFirstFileExW((WithSeparator(detail::LongPath(*wide)) + L"*").c_str(),
                                         FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
  if (find.get() == INVALID_HANDLE_VALUE) return block;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (const auto text = detail::TextFromWide(name)) block.Add(*text);
  } while (!stop.stop_requested() && FindNextFileW(find.get(), &found));
  return block;
}

// Gives all entries or nullopt, unlike ReadNames. names and files run in parallel, one number to
// each name, so both must grow together; a name that does not convert is added to neither.
std::optional<DirectoryIdentities> WindowsFileSystem::ReadIdentities(const Text& directory) {
  const auto wide = detail::WideFromText(directory);
  if (!wide) return std::nullopt;
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. Sharing everything,
  // deletion included, lets other programs go on working in the folder meanwhile.
  const FileHandle handle(CreateFileW(WithSeparator(detail::LongPath(*wide)).c_str(),
                                      FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION folder{};
  if (!GetFileInformationByHandle(handle.get(), &folder)) return std::nullopt;
  DirectoryIdentities read;
  read.volume = folder.dwVolumeSerialNumber;
  // Entries come many to a call, each with its file ID: no handle per entry.
  std::vector<std::uint64_t> buffer(8192);  // 64 KiB, aligned for the records
  const DWORD bufferBytes = static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t));
  // The first request starts the listing from the top, and the following ones must use the plain
  // class to continue; repeating the restart would return the first entries again and again.
  FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(handle.get(), request, buffer.data(), bufferBytes)) {
    request = FileIdBothDirectoryInfo;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (DWORD offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
      // FileNameLength is in bytes and the name has no terminating zero, so the view gets its
      // length from here.
      const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") {
        if (const auto text = detail::TextFromWide(name)) {
          read.names.Add(*text);
          // A folder may be a mount point, shown by another number than its
          // own; 0 leaves it to a look-up.
          const bool folderEntry = (entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
          read.files.push_back(folderEntry ? 0
                                           : static_cast<std::uint64_t>(entry->FileId.QuadPart));
        }
      }
      if (entry->NextEntryOffset == 0) break;
      // The offset counts from the current record, not from the buffer's start, so it is added up;
      // 0 marks the last record of this buffer, not of the directory.
      offset += entry->NextEntryOffset;
    }
  }
  // The loop ends on any failed call, and only this code means that the listing is complete. It
  // has to be read before another system call can replace it.
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return read;
}

// A result of 0 is a success: an entry that is neither hidden nor a directory. Failure is nullopt.
std::optional<std::uint32_t> WindowsFileSystem::Attributes(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return std::nullopt;
  const DWORD attributes = GetFileAttributesW(detail::LongPath(*wide).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return PortableAttributes(attributes);
}

// Folders count as well. False also covers an entry whose attributes cannot be read, for example
// for lack of access.
bool WindowsFileSystem::FileExists(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return false;
  return GetFileAttributesW(detail::LongPath(*wide).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Checks both names, then the length, then asks the system, and looks afterwards at how the name
// was stored. Faults found before the system is asked carry the code 0.
RenameStatus WindowsFileSystem::RenameEntry(const Text& directory, const Text& oldName,
                                            const Text& newName) {
  constexpr RenameStatus kInvalid{RenameFault::InvalidName, 0};
  const auto directoryWide = detail::WideFromText(directory);
  const auto from = detail::WideFromText(oldName);
  const auto to = detail::WideFromText(newName);
  if (!directoryWide || !from || !to) return kInvalid;
  // The old name only has to stay inside the directory, while the new one must pass every rule. So
  // an entry called "a." can still be renamed to "a".
  if (!detail::IsPlainWindowsName(std::u16string(from->begin(), from->end())) ||
      !detail::IsAcceptableNewName(std::u16string(to->begin(), to->end()))) {
    return kInvalid;
  }
  // Said alike on every file system, whatever its own error for it.
  if (to->size() > kMaxNameUnits) return {RenameFault::NameTooLong, 0};
  // The inner separator goes on before the path is made absolute, as "C:" alone would mean the
  // current directory on that drive and not its root.
  const std::wstring base = WithSeparator(detail::LongPath(WithSeparator(*directoryWide)));
  // No MOVEFILE_REPLACE_EXISTING: an existing target makes the call fail.
  if (!MoveFileExW((base + *from).c_str(), (base + *to).c_str(), 0)) {
    return detail::RenameFailed(GetLastError());
  }
  // Done, unless the names differ in case only and the directory still lists another spelling. For
  // "A.txt" to "a.txt" the stored name is read back; for "a.txt" to "b.txt" the second test
  // already ends it.
  if (*from == *to || !SameIgnoringCase(*from, *to) || StoredName(base + *to) == *to) return {};
  if (RenameCaseInTwoSteps(base, *from, *to)) return {};
  return detail::RenameFailed(GetLastError());
}

Text WindowsFileSystem::SystemMessage(int systemCode) {
  wchar_t* message = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast and the
  // LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are passed for
  // them. Without a usable message the text is "error 5" for code 5.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(systemCode), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring words = length > 0 ? std::wstring(message, length) : std::wstring();
  LocalFree(message);
  // The system ends its messages with a line break.
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
    words.pop_back();
  }
  auto text = detail::TextFromWide(words);
  if (words.empty() || !text) return "error " + std::to_string(systemCode);
  return *text;
}

// True is also the answer when the directory cannot be converted, opened or queried, since
// ignoring case is the usual behavior on Windows. The flag belongs to a single directory, so the
// result says nothing about its subfolders.
bool WindowsFileSystem::IgnoresCase(const Text& directory) {
  const auto directoryWide = detail::WideFromText(directory);
  if (!directoryWide) return true;
  const HANDLE handle = CreateFileW(detail::LongPath(WithSeparator(*directoryWide)).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  // FILE_CASE_SENSITIVE_INFO, which the compiler's headers lack; a system
  // that does not know the query ignores case everywhere.
  struct {
    ULONG flags = 0;
  } caseInfo;
  constexpr ULONG kCaseSensitiveDirectory = 0x1;
  const bool sensitive =
      GetFileInformationByHandleEx(handle, FileCaseSensitiveInfo, &caseInfo, sizeof caseInfo) &&
      (caseInfo.flags & kCaseSensitiveDirectory) != 0;
  CloseHandle(handle);
  return !sensitive;
}

// Missing is reported only when the system says that the entry or its path is not there. Other
// failures, such as denied access, return the default value, so that callers do not take an
// unreadable entry for a free name.
EntryLookup WindowsFileSystem::LookUp(const Text& directory, const Text& name) {
  const auto directoryWide = detail::WideFromText(directory);
  const auto nameWide = detail::WideFromText(name);
  if (!directoryWide || !nameWide ||
      !detail::IsPlainWindowsName(std::u16string(nameWide->begin(), nameWide->end()))) {
    return {};
  }
  const std::wstring path =
      WithSeparator(detail::LongPath(WithSeparator(*directoryWide))) + *nameWide;
  // No access asked for: reading the index needs none, and no sharing mode
  // of another program's handle keeps it from opening.
  const HANDLE handle = CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {EntryLookup::State::Missing, {}};
    }
    return {};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool read = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High
  // 1 and low 2 give 0x100000002. An index of 0 counts as no identity, in line with the 0 that
  // ReadIdentities stores for folders.
  const std::uint64_t index =
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  if (!read || index == 0) return {};
  return {EntryLookup::State::Found, {information.dwVolumeSerialNumber, index}};
}

// Applies the rules RenameEntry has for a new name, in the same order, so a name that is both
// invalid and too long is Invalid. Length counts UTF-16 units: 255 pass and 256 do not, and an
// emoji outside the BMP takes two.
NameFault WindowsFileSystem::CheckName(std::string_view name) {
  const auto wide = detail::WideFromText(name);
  if (!wide || !detail::IsAcceptableNewName(std::u16string(wide->begin(), wide->end()))) {
    return NameFault::Invalid;
  }
  return wide->size() > kMaxNameUnits ? NameFault::TooLong : NameFault::None;
}

std::unique_ptr<RecordFile> WindowsFileSystem::OpenRecord(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return nullptr;
  return WindowsRecordFile::Open(detail::LongPath(*wide));
}

// A directory given to the constructor is used without any probing. Otherwise each call chooses
// anew, which can create and delete a probe file or create the data folder.
Text WindowsFileSystem::RecordFilePath() {
  std::wstring directory;
  if (recordDirectory_) {
    directory = detail::WideFromText(*recordDirectory_).value_or(std::wstring());
  } else {
    std::wstring program = ProgramDirectoryWide();
    if (!detail::TextFromWide(program)) program.clear();  // a path the window could not show
    const std::wstring localData = KnownFolder(FOLDERID_LocalAppData);
    // An unknown data folder is passed on as empty; run through WithSeparator it would turn into a
    // folder below the current directory.
    directory = detail::ChooseRecordDirectory(
        program, {KnownFolder(FOLDERID_ProgramFiles), KnownFolder(FOLDERID_ProgramFilesX86)},
        localData.empty() ? localData : WithSeparator(localData) + kDataFolderName);
  }
  // With no directory at all, the bare file name is left, which Windows resolves against the
  // current directory.
  if (directory.empty()) return detail::TextFromWide(kRecordFileName).value_or(Text());
  return detail::TextFromWide(WithSeparator(directory) + kRecordFileName).value_or(Text());
}

Text WindowsFileSystem::ProgramDirectory() {
  return detail::TextFromWide(ProgramDirectoryWide()).value_or(Text());
}

}  // namespace tolvane
