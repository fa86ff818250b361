/*
 * Decides from the UTF-16 name alone, without asking the file system, whether Windows would take
 * it as an entry's name. The checks build on each other: IsAcceptableNewName first needs a plain
 * name that is no device, then looks at its last and its single characters.
 */
#include "platform/windows/windows_names.h"

#include <algorithm>
#include <array>

namespace tolvane::detail {
namespace {

[[nodiscard]] char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - 0x20 : c; }

// The four-iterator form of std::equal also compares lengths, so "CON" does not match "CONSOLE".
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
  // Exactly four units: "com1" is reserved, "COM" and "COM10" are not.
  return stem.size() == 4 &&
         (EqualsIgnoringAsciiCase(stem.substr(0, 3), u"COM") ||
          EqualsIgnoringAsciiCase(stem.substr(0, 3), u"LPT")) &&
         IsPortDigit(stem[3]);
}

bool IsAcceptableNewName(std::u16string_view name) {
  if (!IsPlainWindowsName(name) || IsReservedDeviceName(name)) return false;
  // back() needs a name that is not empty, which the plain check above ensures.
  if (name.back() == u'.' || name.back() == u' ') return false;
  return std::none_of(name.begin(), name.end(), [](char16_t c) {
    return c < 0x20 || std::u16string_view(u":*?\"<>|").find(c) != std::u16string_view::npos;
  });
}

}  // namespace tolvane::detail
