#pragma once

#include <cstdint>

#include "text/text.h"

namespace tolvane {

// The decimal number text begins with, 0 if none. Full-width forms (0xA3 xx)
// read as their ASCII characters and the ideographic space as a space;
// leading white space is skipped; d and D work as exponent letters.
// TextToNumber("12abc") == 12; TextToNumber("1d3") == 1000; TextToNumber("0x10") == 0
[[nodiscard]] double TextToNumber(std::string_view text);

// Decimal as "%d". NumberToText(-5) == "-5"
[[nodiscard]] Text NumberToText(std::int32_t value);

// Drops the fraction toward zero and keeps the low 32 bits, as a signed
// integer: TruncateToInteger(2.9) == 2; TruncateToInteger(-2.9) == -2.
// Values beyond 64 bits, infinities and NaN give 0.
[[nodiscard]] std::int32_t TruncateToInteger(double value);

}  // namespace tolvane
