// Renaming: MoveFileExW without replacing, and a name Windows would refuse
// or change refused first.
#include <windows.h>

#include <string>

#include "platform/windows/file_system.h"
#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace detail {

// Sorts a system error into the fault callers act on and keeps the number beside it. Codes not
// listed become Other.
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

}  // namespace detail

RenameStatus WindowsFileSystem::RenameEntry(const Text& directory, const Text& oldName,
                                            const Text& newName) {
  // Code 0 marks a refusal made here, before the system was asked.
  constexpr RenameStatus kInvalid{RenameFault::InvalidName, 0};
  const auto directoryWide = detail::WideFromText(directory);
  const auto from = detail::WideFromText(oldName);
  const auto to = detail::WideFromText(newName);
  if (!directoryWide || !from || !to) return kInvalid;
  // The old name need only stay inside the directory, so an entry with an otherwise unacceptable
  // name can still be renamed. The new name must pass every check.
  if (!detail::IsPlainWindowsName(std::u16string(from->begin(), from->end())) ||
      !detail::IsAcceptableNewName(std::u16string(to->begin(), to->end()))) {
    return kInvalid;
  }
  // Said alike on every file system, whatever its own error for it.
  if (to->size() > detail::kMaxNameUnits) return {RenameFault::NameTooLong, 0};
  // The names are joined on after LongPath, so GetFullPathNameW never sees them and cannot strip
  // an old name's trailing "." or space. Behind "\\?\" Windows takes them literally.
  const std::wstring base =
      detail::WithSeparator(detail::LongPath(detail::WithSeparator(*directoryWide)));
  // No MOVEFILE_REPLACE_EXISTING: an existing target makes the call fail.
  if (!MoveFileExW((base + *from).c_str(), (base + *to).c_str(), 0)) {
    return detail::RenameFailed(GetLastError());
  }
  // A change of letter case alone, such as "a.txt" to "A.txt", counts as done only if
  // CaseChangeHolds agrees. If not, the last error it leaves is the one reported.
  if (!detail::IsCaseOnlyChange(*from, *to) || detail::CaseChangeHolds(base, *from, *to)) return {};
  return detail::RenameFailed(GetLastError());
}

}  // namespace tolvane
