// UTF-8 <-> GB18030 through the project's own codec (platform/gb18030.h).
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/gb18030.h"

namespace tolvane {
namespace {

constexpr std::string_view kReplacementMark = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One code point read strictly from the front of utf8 (no overlong forms,
// surrogates or values past U+10FFFF); length 0 when it starts none.
[[nodiscard]] gb18030::Decoded DecodeUtf8First(std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1FU, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0FU, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07U, minimum = 0x10000;
  } else {
    return {};
  }
  if (utf8.size() < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0U) != 0x80U) return {};
    codePoint = (codePoint << 6) | (bytes[k] & 0x3FU);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  return {codePoint, length};
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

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
    const gb18030::Decoded decoded = DecodeUtf8First(utf8);
    if (decoded.length == 0 || !gb18030::Append(decoded.codePoint, text)) return std::nullopt;
    utf8.remove_prefix(decoded.length);
  }
  return text;
}

std::optional<std::string> Utf8FromText(std::string_view text) {
  const std::size_t ascii = AsciiPrefix(text);
  std::string utf8(text.substr(0, ascii));
  if (ascii == text.size()) return utf8;
  utf8.reserve(text.size() + text.size() / 2);
  for (text.remove_prefix(ascii); !text.empty();) {
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    if (decoded.length == 0) return std::nullopt;
    AppendUtf8(decoded.codePoint, utf8);
    text.remove_prefix(decoded.length);
  }
  return utf8;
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
