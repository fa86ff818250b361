#include "text/number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tolvane {
namespace detail {

// Full-width ASCII forms (0xA3 0xA1..0xFE) become their ASCII byte and the
// ideographic space a space; every other character stays as it is.
[[nodiscard]] std::string NarrowFullWidth(std::string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (!IsLeadByte(text[i]) || i + 1 >= text.size()) {
      narrow.push_back(text[i]);
      ++i;
      continue;
    }
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      narrow.push_back(static_cast<char>(trail - 0x80));
    } else if (lead == 0xA1 && trail == 0xA1) {
      narrow.push_back(' ');
    } else {
      narrow.append(text.substr(i, 2));
    }
    i += 2;
  }
  return narrow;
}

[[nodiscard]] constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
[[nodiscard]] constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace detail

double TextToNumber(std::string_view text) {
  const std::string s = detail::NarrowFullWidth(text);
  std::size_t i = 0;
  while (i < s.size() && detail::IsBlank(s[i])) ++i;

  // Collect the accepted bytes into a strtod-friendly form (d -> e) so that
  // neither the locale nor hex or inf/nan syntax plays a part.
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
  bool anyDigit = false;
  while (i < s.size() && detail::IsDigit(s[i])) {
    number.push_back(s[i++]);
    anyDigit = true;
  }
  if (i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    std::string fraction;
    while (j < s.size() && detail::IsDigit(s[j])) fraction.push_back(s[j++]);
    if (anyDigit || !fraction.empty()) {
      number += '.';
      number += fraction;
      anyDigit = anyDigit || !fraction.empty();
      i = j;
    }
  }
  if (!anyDigit) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
    bool exponentDigit = false;
    while (j < s.size() && detail::IsDigit(s[j])) {
      exponent.push_back(s[j++]);
      exponentDigit = true;
    }
    if (exponentDigit) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

Text NumberToText(std::int32_t value) { return std::to_string(value); }

std::int32_t TruncateToInteger(double value) {
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole >= 9.2e18 || whole <= -9.2e18) return 0;
  const auto wide = static_cast<std::int64_t>(whole);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace tolvane
