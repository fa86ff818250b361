// Identities: which entry a name refers to, one name at a time (LookUp) or
// a whole directory by handle (ReadIdentities).
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/file_system.h"
#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"

namespace tolvane {

using detail::FileHandle;
using detail::WithSeparator;

// The whole directory whatever is wanted: its read tells every file ID.
std::optional<DirectoryIdentities> WindowsFileSystem::ReadIdentities(const Text& directory,
                                                                     const NameBlock*) {
  const auto wide = detail::WideFromText(directory);
  if (!wide) return std::nullopt;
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
  FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(handle.get(), request, buffer.data(), bufferBytes)) {
    request = FileIdBothDirectoryInfo;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (DWORD offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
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
      offset += entry->NextEntryOffset;
    }
  }
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return read;
}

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
  const std::uint64_t index =
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  if (!read || index == 0) return {};
  return {EntryLookup::State::Found, {information.dwVolumeSerialNumber, index}};
}

}  // namespace tolvane
