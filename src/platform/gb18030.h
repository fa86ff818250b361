#pragma once

// The GB18030 codec, independent of any system library: Text is GB18030,
// and no platform is trusted to have a code page for it (Windows under Wine
// has none). Its tables come from iconv (scripts/make-gb18030-tables), with
// GB18030-2022's mapping where glibc's falls short, so it is total: every
// Unicode scalar value has exactly one byte sequence and every valid
// sequence exactly one scalar value.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::gb18030 {

// One character read from the front of some bytes.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // bytes taken; 0 when they start no GB18030 character
};

// Reads the character at the front of bytes: one byte below 0x80, two bytes
// (lead 81-FE, trail 40-7E or 80-FE), or four (81-FE, 30-39, 81-FE, 30-39).
// A cut character, a stray 0x80 or 0xFF, or a four-byte code with no code
// point gives length 0; so does empty input.
// DecodeFirst("\xD6\xD0!").codePoint == U'中' && DecodeFirst("\xD6\xD0!").length == 2
[[nodiscard]] Decoded DecodeFirst(std::string_view bytes);

// Appends the GB18030 bytes of codePoint to out. False, appending nothing,
// for a surrogate or a value past U+10FFFF.
// std::string s; Append(U'€', s) && s == "\xA2\xE3"
[[nodiscard]] bool Append(char32_t codePoint, std::string& out);

}  // namespace tolvane::gb18030
