#pragma once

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
// A byte of 0x80 or above starts a two-byte character; only the top bit counts.
[[nodiscard]] constexpr bool IsLeadByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0x80U) != 0;
}
}  // namespace detail

}  // namespace tolvane
