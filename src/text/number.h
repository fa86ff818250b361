#pragma once

#include <cmath>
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
// Inline: a sequence pass calls it once per row.
[[nodiscard]] inline std::int32_t TruncateToInteger(double value) {
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole >= 9.2e18 || whole <= -9.2e18) return 0;
  const auto wide = static_cast<std::int64_t>(whole);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace tolvane
