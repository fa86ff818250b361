// UTF-8 <-> GB18030 through the project's own codec (platform/gb18030.h).
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/gb18030.h"
#include "platform/utf8.h"

namespace tolvane {
namespace {

constexpr std::string_view kReplacementMark = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The run of bytes below 0x80 at the front of bytes.
[[nodiscard]] std::size_t AsciiPrefix(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

}  // namespace

std::optional<Text> TextFromUtf8(std::string_view utf8) {
  const std::size_t ascii = AsciiPrefix(utf8);
  Text text(utf8.substr(0, ascii));
  if (ascii == utf8.size()) return text;
  text.reserve(utf8.size() + 4);
  for (utf8.remove_prefix(ascii); !utf8.empty();) {
    const Utf8Decoded decoded = DecodeUtf8First(utf8);
    if (decoded.length == 0 || !gb18030::Append(decoded.codePoint, text)) return std::nullopt;
    utf8.remove_prefix(decoded.length);
  }
  return text;
}

std::optional<std::string> Utf8FromText(std::string_view text) {
  std::string utf8;
  if (!AppendUtf8FromText(text, utf8)) return std::nullopt;
  return utf8;
}

bool AppendUtf8FromText(std::string_view text, std::string& utf8) {
  std::size_t ascii = AsciiPrefix(text);
  if (ascii == text.size()) {
    utf8 += text;
    return true;
  }
  utf8.reserve(utf8.size() + text.size() + text.size() / 2);
  while (!text.empty()) {
    // Runs of ASCII, as most of a name or a record line is, go across whole.
    utf8 += text.substr(0, ascii);
    text.remove_prefix(ascii);
    if (text.empty()) break;
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length == 0) return false;
    AppendUtf8(decoded.codePoint, utf8);
    text.remove_prefix(decoded.length);
    ascii = AsciiPrefix(text);
  }
  return true;
}

std::optional<std::size_t> Utf8Size(std::string_view text) {
  std::size_t size = AsciiPrefix(text);
  for (text.remove_prefix(size); !text.empty();) {
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length == 0) return std::nullopt;
    const char32_t c = decoded.codePoint;
    size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    text.remove_prefix(decoded.length);
  }
  return size;
}

std::string DisplayUtf8FromText(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size() + text.size() / 2);
  while (!text.empty()) {
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length != 0) {
      AppendUtf8(decoded.codePoint, utf8);
      text.remove_prefix(decoded.length);
      continue;
    }
    // One mark for the character that does not convert, as the double-byte
    // walk counts it: a lead byte takes the byte after it along.
    utf8 += kReplacementMark;
    const bool lead = static_cast<unsigned char>(text.front()) >= 0x80;
    text.remove_prefix(lead && text.size() >= 2 ? 2 : 1);
  }
  return utf8;
}

}  // namespace tolvane
