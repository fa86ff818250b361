// Listing: the entries of a folder in the order NTFS gives them, matched
// by a wildcard, and the plain pass over every name.
#include <windows.h>

#include <string>

#include "platform/name_order.h"
#include "platform/utf16.h"
#include "platform/utf8.h"
#include "platform/windows/file_system.h"
#include "platform/windows/file_system_parts.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace {

using detail::FindHandle;
using detail::WithSeparator;

// The portable attribute bits of Windows' own, bit by bit: equal values
// today, but nothing outside this file relies on that.
[[nodiscard]] std::uint32_t PortableAttributes(DWORD attributes) {
  return ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? kAttributeHidden : 0) |
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kAttributeDirectory : 0);
}

// Code points of a UTF-16 name, U+FFFD for a surrogate that is not part of
// a pair; false when there was one.
[[nodiscard]] bool DecodeWide(std::wstring_view wide, std::u32string& out) {
  out.clear();
  bool paired = true;
  while (!wide.empty()) {
    const Utf16Decoded decoded = DecodeUtf16First(wide);
    paired = paired && decoded.length != 0;
    out.push_back(decoded.length == 0 ? U'\uFFFD' : decoded.codePoint);
    wide.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
  }
  return paired;
}

// Whether the listed name leads back to the entry it was listed from. A
// name the system made up for one it could not convert (Wine, for a Linux
// name that is not UTF-8: U+FFFD in place of the characters) leads nowhere
// on Windows, and under Wine to the entry by a loose match that a rename
// then writes back with the marks, losing the bytes they stand for: there
// Wine's own call tells the name on disk, which must be the listed one.
// Opening asks for no access, so no sharing mode refuses it.
[[nodiscard]] bool LeadsBack(const std::wstring& path, std::wstring_view name) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  static const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName != nullptr) {
    char* onDisk = unixFileName(path.c_str());
    if (onDisk == nullptr) return false;
    const std::string_view unixPath = onDisk;
    std::string listed;
    std::u32string codePoints;
    static_cast<void>(DecodeWide(name, codePoints));  // paired: the caller checked
    for (const char32_t codePoint : codePoints) AppendUtf8(codePoint, listed);
    const bool same = unixPath.ends_with("/" + listed);
    HeapFree(GetProcessHeap(), 0, onDisk);
    return same;
  }
  const HANDLE handle = CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

}  // namespace

void WindowsFileSystem::EnumerateInto(const Text& pathWithPattern, EntrySink& sink) {
  NameOrder order;
  order.Watch(sink);
  ReadDirectory(pathWithPattern, order);
  order.Emit(sink);
}

void WindowsFileSystem::ReadDirectory(const Text& pathWithPattern, NameOrder& order) {
  const auto wide = detail::WideFromText(pathWithPattern);
  if (!wide) return;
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
    if (name == L"." || name == L"..") continue;
    if (!order.Read()) break;
    const bool paired = DecodeWide(name, codePoints);
    if (!detail::WildcardMatches(pattern, codePoints)) continue;
    const std::uint32_t attributes = PortableAttributes(found.dwFileAttributes);
    if (!paired) {
      // Never shown, never touched: no name in the list could stand for it.
      order.LeaveOut(codePoints, attributes, LeftOutReason::UnpairedSurrogate);
      continue;
    }
    if (codePoints.find(U'\uFFFD') != std::u32string::npos &&
        !LeadsBack(WithSeparator(detail::LongPath(directory)) + std::wstring(name), name)) {
      // Renamed, it would lose the bytes the mark stands for, for good.
      order.LeaveOut(codePoints, attributes, LeftOutReason::NoWayBack);
      continue;
    }
    utf8.clear();
    for (const char32_t codePoint : codePoints) AppendUtf8(codePoint, utf8);
    order.Add(utf8, codePoints, attributes);
  } while (FindNextFileW(find.get(), &found));
}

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

std::optional<std::uint32_t> WindowsFileSystem::Attributes(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return std::nullopt;
  const DWORD attributes = GetFileAttributesW(detail::LongPath(*wide).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return PortableAttributes(attributes);
}

}  // namespace tolvane
