// The Windows file system's small parts: an entry's existence, a name's
// check, the system's words and the record. Listing, identities, renaming,
// letter case, the record's location and the folder check each have a file
// of their own beside this one.
#include "platform/windows/file_system.h"

#include <windows.h>

#include <string>

#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"
#include "platform/windows/record_file.h"
#include "platform/windows/system_message.h"

namespace tolvane {

WindowsFileSystem::WindowsFileSystem(std::optional<Text> recordDirectory)
    : recordDirectory_(std::move(recordDirectory)) {}

bool WindowsFileSystem::FileExists(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return false;
  return GetFileAttributesW(detail::LongPath(*wide).c_str()) != INVALID_FILE_ATTRIBUTES;
}

Text WindowsFileSystem::SystemMessage(int systemCode) {
  const Text words = detail::SystemWords(static_cast<unsigned long>(systemCode));
  return words.empty() ? "error " + std::to_string(systemCode) : words;
}

NameFault WindowsFileSystem::CheckName(std::string_view name) {
  const auto wide = detail::WideFromText(name);
  if (!wide || !detail::IsAcceptableNewName(std::u16string(wide->begin(), wide->end()))) {
    return NameFault::Invalid;
  }
  return wide->size() > detail::kMaxNameUnits ? NameFault::TooLong : NameFault::None;
}

std::unique_ptr<RecordFile> WindowsFileSystem::OpenRecord(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return nullptr;
  return WindowsRecordFile::Open(detail::LongPath(*wide));
}

}  // namespace tolvane
