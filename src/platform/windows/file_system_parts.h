#pragma once

// What the Windows file system's files share (file_system.cpp, listing.cpp,
// identities.cpp, renaming.cpp, letter_case.cpp, record_location.cpp,
// folder_check.cpp); none of it leaves src/platform/windows.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tolvane::detail {

// The longest name NTFS, FAT and exFAT hold, in UTF-16 units.
inline constexpr std::size_t kMaxNameUnits = 255;

struct FindCloser {
  void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

[[nodiscard]] inline bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

[[nodiscard]] inline std::wstring WithSeparator(std::wstring directory) {
  if (directory.empty()) return L".\\";
  if (!IsSeparator(directory.back())) directory += L'\\';
  return directory;
}

// A case-only change of one name: from and to equal ignoring case, as
// Windows compares names, and not equal (letter_case.cpp).
[[nodiscard]] bool IsCaseOnlyChange(const std::wstring& from, const std::wstring& to);

// After MoveFileExW reported a case-only change done: true when the entry
// now bears to, stepping through a free name when the file system kept the
// old spelling (letter_case.cpp).
[[nodiscard]] bool CaseChangeHolds(const std::wstring& base, const std::wstring& from,
                                   const std::wstring& to);

}  // namespace tolvane::detail
