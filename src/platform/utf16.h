#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

struct Utf16Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // units taken; 0 when none
};

// One code point read from the front of UTF-16 units (char16_t, or the
// 16-bit wchar_t of Windows): one unit, or a surrogate pair. Length 0 for a
// surrogate that is not part of a pair, and for empty input.
// DecodeUtf16First(std::u16string_view(u"\U0001F600")) == {U'\U0001F600', 2}
template <typename Unit>
[[nodiscard]] Utf16Decoded DecodeUtf16First(std::basic_string_view<Unit> units) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  if (units.empty()) return {};
  const char32_t first = static_cast<char16_t>(units[0]);
  if (first < 0xD800 || first > 0xDFFF) return {first, 1};
  if (first > 0xDBFF || units.size() < 2) return {};
  const char32_t second = static_cast<char16_t>(units[1]);
  if (second < 0xDC00 || second > 0xDFFF) return {};
  return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 2};
}

}  // namespace tolvane
