// Letter case: whether a folder takes names that differ only in case for
// one name, and a case-only rename that the file system reports done while
// keeping the old spelling.
#include <windows.h>

#include <string>

#include "platform/windows/file_system.h"
#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace {

using detail::FindHandle;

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

bool IsCaseOnlyChange(const std::wstring& from, const std::wstring& to) {
  return from != to && CompareStringOrdinal(from.data(), static_cast<int>(from.size()), to.data(),
                                            static_cast<int>(to.size()), TRUE) == CSTR_EQUAL;
}

bool CaseChangeHolds(const std::wstring& base, const std::wstring& from, const std::wstring& to) {
  return StoredName(base + to) == to || RenameCaseInTwoSteps(base, from, to);
}

}  // namespace detail

bool WindowsFileSystem::IgnoresCase(const Text& directory) {
  const auto directoryWide = detail::WideFromText(directory);
  if (!directoryWide) return true;
  const HANDLE handle = CreateFileW(detail::LongPath(detail::WithSeparator(*directoryWide)).c_str(),
                                    0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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

}  // namespace tolvane
