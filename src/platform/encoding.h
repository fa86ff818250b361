#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace tolvane {

// ASCII is the same bytes in UTF-8 and in Text: such a name needs no
// converting.
[[nodiscard]] inline bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return (static_cast<unsigned char>(byte) & 0x80U) == 0; });
}

// UTF-8 to Text (GB18030); nothing when utf8 is not valid UTF-8.
[[nodiscard]] std::optional<Text> TextFromUtf8(std::string_view utf8);

// Text to UTF-8; nothing when the bytes are not valid GB18030 (a cut
// four-byte character, a lead byte standing last).
[[nodiscard]] std::optional<std::string> Utf8FromText(std::string_view text);
// The same appended to utf8, for a caller that keeps one buffer for many
// texts; false (utf8 then holds part of it) when the bytes are not valid.
[[nodiscard]] bool AppendUtf8FromText(std::string_view text, std::string& utf8);

// The size in bytes of Utf8FromText(text), without making it; nothing
// where Utf8FromText gives nothing. Utf8Size("\xD6\xD0.txt") == 7
[[nodiscard]] std::optional<std::size_t> Utf8Size(std::string_view text);

// For display: as Utf8FromText, with U+FFFD for whatever does not convert.
[[nodiscard]] std::string DisplayUtf8FromText(std::string_view text);

// UTF-16 (Windows' names) to Text; nothing when utf16 holds a surrogate
// that is not part of a pair.
// TextFromUtf16(u"中.txt") == "\xD6\xD0.txt"
[[nodiscard]] std::optional<Text> TextFromUtf16(std::u16string_view utf16);

// Text to UTF-16; nothing when the bytes are not valid GB18030.
// Utf16FromText("\x94\x39\xFC\x36") == u"\U0001F600"
[[nodiscard]] std::optional<std::u16string> Utf16FromText(std::string_view text);

}  // namespace tolvane
