#pragma once

#include <string_view>

#include "text/text.h"

namespace tolvane {

// The bytes between the first occurrence of open (at a character boundary)
// and the first occurrence of close after it. Empty when open does not occur,
// when close does not follow it, or when close follows at once. No nesting:
// inner open delimiters are part of the result. A delimiter byte that is the
// second byte of a double-byte character is not a delimiter.
// TextBetween("(a(b)", "(", ")") == "a(b"; TextBetween(")x(", "(", ")") == ""
[[nodiscard]] Text TextBetween(std::string_view text, std::string_view open,
                               std::string_view close);

}  // namespace tolvane
