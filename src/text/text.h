#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// A name, box content, message or record line: bytes in the double-byte
// code page (GB18030 here, a superset of GBK). Never holds a zero byte; the
// empty Text is also the absent text. Positions are 1-based byte indexes.
using Text = std::string;

// Raw bytes that may hold zeros: a file's content or a network reply.
using Bytes = std::string;

// A local date and time in whole seconds.
struct DateTime {
  int year = 0;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
};

namespace detail {
// A byte of 0x80 or above starts a character of more than one byte; only the
// top bit counts.
[[nodiscard]] constexpr bool IsLeadByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0x80U) != 0;
}

// True when byte, read unsigned, lies from low to high. IsByteIn('5', 0x30, 0x39)
[[nodiscard]] constexpr bool IsByteIn(char byte, unsigned char low, unsigned char high) {
  return static_cast<unsigned char>(static_cast<unsigned char>(byte) - low) <= high - low;
}

// The one definition of a character, used by every walk over characters.
// Bytes of the character that starts at offset at (at < text.size()): 4 for
// a GB18030 four-byte character (81-FE, 30-39, 81-FE, 30-39), which GBK
// never holds, so no walk can cut an emoji in half; otherwise 2 for a lead
// byte with a byte after it, and 1 for a byte below 0x80 or a lead byte
// standing last.
// CharacterWidthAt("\x94\x39\xFC\x36", 0) == 4 (an emoji);
// CharacterWidthAt("\x94\x39\xFC", 0) == 2; CharacterWidthAt("a\xD6", 1) == 1
[[nodiscard]] constexpr std::size_t CharacterWidthAt(std::string_view text, std::size_t at) {
  if (!IsLeadByte(text[at]) || at + 1 >= text.size()) return 1;
  // The digit test first: a GBK second byte is never a digit.
  if (at + 3 < text.size() && IsByteIn(text[at + 1], 0x30, 0x39) &&
      IsByteIn(text[at], 0x81, 0xFE) && IsByteIn(text[at + 2], 0x81, 0xFE) &&
      IsByteIn(text[at + 3], 0x30, 0x39)) {
    return 4;
  }
  return 2;
}
}  // namespace detail

}  // namespace tolvane
