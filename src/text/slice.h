#pragma once

#include "text/text.h"

namespace tolvane {

// Number of bytes. TextLength("ab") == 2
[[nodiscard]] int TextLength(std::string_view text);

// The first n bytes; n <= 0 gives "", n >= length the whole text.
// TextLeft("abc", 5) == "abc"
[[nodiscard]] Text TextLeft(std::string_view text, int n);

// The last n bytes; n <= 0 gives "", n >= length the whole text.
// TextRight("abc", 2) == "bc"
[[nodiscard]] Text TextRight(std::string_view text, int n);

// n bytes from 1-based position start; "" when start <= 0, start > length or
// n <= 0; stops at the end. TextMid("abc", 3, 5) == "c"
[[nodiscard]] Text TextMid(std::string_view text, int start, int n);

// The first byte as a signed 8-bit value; 0 for "". Below 0 means a lead byte.
// CharCode("1") == 49
[[nodiscard]] int CharCode(std::string_view text);

}  // namespace tolvane
