// UTF-16 <-> GB18030 through the project's own codec: Windows gives names
// as UTF-16 and has no GB18030 code page to rely on.
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/gb18030.h"

namespace tolvane {

std::optional<Text> TextFromUtf16(std::u16string_view utf16) {
  Text text;
  text.reserve(utf16.size() * 2);
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    char32_t codePoint = utf16[at];
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return std::nullopt;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
      if (at + 1 >= utf16.size() || utf16[at + 1] < 0xDC00 || utf16[at + 1] > 0xDFFF) {
        return std::nullopt;
      }
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    }
    if (!gb18030::Append(codePoint, text)) return std::nullopt;
  }
  return text;
}

std::optional<std::u16string> Utf16FromText(std::string_view text) {
  std::u16string utf16;
  utf16.reserve(text.size());
  while (!text.empty()) {
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length == 0) return std::nullopt;
    if (decoded.codePoint < 0x10000) {
      utf16.push_back(static_cast<char16_t>(decoded.codePoint));
    } else {
      const char32_t offset = decoded.codePoint - 0x10000;
      utf16.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    text.remove_prefix(decoded.length);
  }
  return utf16;
}

}  // namespace tolvane
