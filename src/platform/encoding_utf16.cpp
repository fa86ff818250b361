// UTF-16 <-> GB18030 through the project's own codec: Windows gives names
// as UTF-16 and has no GB18030 code page to rely on.
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/gb18030.h"
#include "platform/utf16.h"

namespace tolvane {

std::optional<Text> TextFromUtf16(std::u16string_view utf16) {
  Text text;
  // Two bytes per unit cover ASCII, two-byte codes and a surrogate pair (two units, four bytes);
  // text rich in four-byte codes below U+10000 makes the buffer grow.
  text.reserve(utf16.size() * 2);
  while (!utf16.empty()) {
    const Utf16Decoded decoded = DecodeUtf16First(utf16);
    if (decoded.length == 0 || !gb18030::Append(decoded.codePoint, text)) return std::nullopt;
    utf16.remove_prefix(decoded.length);
  }
  return text;
}

std::optional<std::u16string> Utf16FromText(std::string_view text) {
  std::u16string utf16;
  // Enough for any text: one byte gives one unit, two bytes one, four bytes at most two.
  utf16.reserve(text.size());
  while (!text.empty()) {
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length == 0) return std::nullopt;
    if (decoded.codePoint < 0x10000) {
      utf16.push_back(static_cast<char16_t>(decoded.codePoint));
    } else {
      // U+1F600 has offset 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
      // give 0xDE00.
      const char32_t offset = decoded.codePoint - 0x10000;
      utf16.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    text.remove_prefix(decoded.length);
  }
  return utf16;
}

}  // namespace tolvane
