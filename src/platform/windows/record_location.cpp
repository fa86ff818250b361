// The record's location: beside the program, or in the user's local
// application data (platform/record_location.h has the rule).
#include <windows.h>
// clang-format off
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <string>
#include <vector>

#include "platform/record_location.h"
#include "platform/windows/file_system.h"
#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace {

using detail::IsSeparator;
using detail::WithSeparator;

constexpr wchar_t kDataFolderName[] = L"Tolvane";

// The running program's full path, or empty when the system gives none. A buffer too small makes
// GetModuleFileNameW cut the path and return the buffer's size, so only a smaller length proves it
// whole. A path of 300 units fills the first 260, then fits in 520.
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

[[nodiscard]] std::wstring ProgramDirectoryWide() {
  std::wstring path = ModuleFileName();
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  path.resize(slash);
  // The UNC form is tested first because the shorter prefix matches it too. Its 8 units give way
  // to "\\": "\\?\UNC\srv\app" becomes "\\srv\app".
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

[[nodiscard]] std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) result = path;
  // Freed on failure too, as SHGetKnownFolderPath asks; a null pointer is fine here.
  CoTaskMemFree(path);
  return result;
}

// Compares without regard to case, then wants the match to end at a folder boundary. "C:\Program
// Files (x86)\T" is not inside "C:\Program Files", since a space follows the match. An empty
// folder, as KnownFolder gives on failure, holds nothing.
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
  // With 0 as its number, GetTempFileNameW picks a free name and creates the file, which is why it
  // is deleted below.
  if (GetTempFileNameW(detail::LongPath(directory).c_str(), L"tlv", 0, probe.data()) == 0) {
    return false;
  }
  DeleteFileW(probe.c_str());
  return true;
}

}  // namespace

namespace detail {

std::wstring ChooseRecordDirectory(const std::wstring& programDirectory,
                                   const std::vector<std::wstring>& programFiles,
                                   const std::wstring& localData) {
  const bool installed = std::any_of(
      programFiles.begin(), programFiles.end(),
      [&](const std::wstring& folder) { return StartsWithFolder(programDirectory, folder); });
  // ChooseRecordFolder makes the choice and gets the Windows ways to test and to make a folder as
  // functions. CreateDirectoryW makes only the last folder of a path, and its result is dropped.
  return ChooseRecordFolder(
      programDirectory, installed, localData, &IsWritableDirectory,
      [](const std::wstring& folder) { CreateDirectoryW(LongPath(folder).c_str(), nullptr); });
}

}  // namespace detail

// A set recordDirectory_ wins, and neither the program's folder nor the known folders are then
// asked for. With no directory in the end, the result is the bare file name, which is relative. A
// directory that cannot be turned into Text gives an empty Text instead.
Text WindowsFileSystem::RecordFilePath() {
  std::wstring directory;
  if (recordDirectory_) {
    directory = detail::WideFromText(*recordDirectory_).value_or(std::wstring());
  } else {
    std::wstring program = ProgramDirectoryWide();
    if (!detail::TextFromWide(program)) program.clear();  // a path the window could not show
    const std::wstring localData = KnownFolder(FOLDERID_LocalAppData);
    directory = detail::ChooseRecordDirectory(
        program, {KnownFolder(FOLDERID_ProgramFiles), KnownFolder(FOLDERID_ProgramFilesX86)},
        localData.empty() ? localData : WithSeparator(localData) + kDataFolderName);
  }
  const Text recordName(detail::kRecordFileName);
  if (directory.empty()) return recordName;
  const auto text = detail::TextFromWide(WithSeparator(directory));
  return text ? *text + recordName : Text();
}

// Empty both when the path is unknown and when it has no Text form.
Text WindowsFileSystem::ProgramDirectory() {
  return detail::TextFromWide(ProgramDirectoryWide()).value_or(Text());
}

}  // namespace tolvane
