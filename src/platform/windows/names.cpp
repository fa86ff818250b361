/*
 * Works on strings alone: nothing here opens a file, so a result does not say whether the path
 * exists. Both conversions go by way of UTF-16 and give nothing when the codec does. FullPath and
 * LongPath share AskFullPath and hand back the path they were given when it has no answer. The
 * name checks build on each other: IsAcceptableNewName asks the other two first, then adds its own
 * rules.
 */
#include "platform/windows/names.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/encoding.h"

namespace tolvane::detail {

// wchar_t is UTF-16 on Windows; the units are copied, not reinterpreted.
std::optional<std::wstring> WideFromText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  const auto utf16 = Utf16FromText(text);
  if (!utf16) return std::nullopt;
  return std::wstring(utf16->begin(), utf16->end());
}

std::optional<Text> TextFromWide(std::wstring_view wide) {
  const std::u16string utf16(wide.begin(), wide.end());
  return TextFromUtf16(utf16);
}

namespace {

// GetFullPathNameW's answer; nothing when the system cannot tell.
[[nodiscard]] std::optional<std::wstring> AskFullPath(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  // Asked without a buffer, the call returns the room needed with the closing zero; asked with
  // one, it returns the length without it. "C:/a" gives 5, then 4. A second answer of size or more
  // means the path no longer fits, so it counts as no answer.
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

}  // namespace

std::wstring FullPath(const std::wstring& path) { return AskFullPath(path).value_or(path); }

std::wstring LongPath(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\")) return path;
  const std::optional<std::wstring> full = AskFullPath(path);
  if (!full) return path;
  // Device and UNC paths both begin with "\\", so the device test must come first. For UNC,
  // substr(2) drops those two: "\\srv\share" becomes "\\?\UNC\srv\share".
  if (full->starts_with(L"\\\\.\\")) return *full;  // a device path stays as it is
  if (full->starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full->substr(2);
  return L"\\\\?\\" + *full;
}

namespace {

[[nodiscard]] char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - 0x20 : c; }

[[nodiscard]] bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

[[nodiscard]] bool IsPortDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

}  // namespace

bool IsPlainWindowsName(std::u16string_view name) {
  return !name.empty() && name != u"." && name != u".." &&
         name.find_first_of(u"\\/") == std::u16string_view::npos;
}

bool IsReservedDeviceName(std::u16string_view name) {
  // Windows looks at the part before the first "." with trailing spaces
  // dropped: "nul.txt" and "CON .log" are devices too.
  std::u16string_view stem = name.substr(0, name.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  constexpr std::array<std::u16string_view, 6> kDevices = {u"CON", u"PRN",    u"AUX",
                                                           u"NUL", u"CONIN$", u"CONOUT$"};
  for (const std::u16string_view device : kDevices) {
    if (EqualsIgnoringAsciiCase(stem, device)) return true;
  }
  // Exactly one digit must follow: "COM1" is reserved, "COM" and "COM10" are not.
  return stem.size() == 4 &&
         (EqualsIgnoringAsciiCase(stem.substr(0, 3), u"COM") ||
          EqualsIgnoringAsciiCase(stem.substr(0, 3), u"LPT")) &&
         IsPortDigit(stem[3]);
}

bool IsAcceptableNewName(std::u16string_view name) {
  if (!IsPlainWindowsName(name) || IsReservedDeviceName(name)) return false;
  // back() needs a name that is not empty, which IsPlainWindowsName has made sure of above.
  if (name.back() == u'.' || name.back() == u' ') return false;
  return std::none_of(name.begin(), name.end(), [](char16_t c) {
    return c < 0x20 || std::u16string_view(u":*?\"<>|").find(c) != std::u16string_view::npos;
  });
}

}  // namespace tolvane::detail
