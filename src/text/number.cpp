#include "text/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace tolvane {
namespace detail {

// Full-width ASCII forms (0xA3 0xA1..0xFE) become their ASCII byte and the
// ideographic space a space; every other character stays as it is.
[[nodiscard]] std::string NarrowFullWidth(std::string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = CharacterWidthAt(text, i);
    if (width != 2) {
      narrow.append(text.substr(i, width));
      i += width;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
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

// Reads the collected "[sign]digits[.digits][e[sign]digits]" with from_chars,
// which, unlike strtod, ignores the decimal point of the C locale (a GUI
// toolkit may set it from the user's environment).
[[nodiscard]] double ParseCollected(std::string_view number) {
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when out of range: too large gives
    // infinity, too small gives 0. Which one follows from the decimal order
    // of the first non-zero digit.
    const std::size_t exponentAt = number.find('e');
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    long long order = static_cast<long long>(point) - static_cast<long long>(firstNonZero);
    if (firstNonZero > point) ++order;  // the point itself is no digit
    if (exponentAt != std::string_view::npos) {
      std::string_view exponent = number.substr(exponentAt + 1);
      const bool exponentNegative = !exponent.empty() && exponent.front() == '-';
      if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
      long long magnitude = 0;
      for (const char digit : exponent) {
        magnitude = std::min(magnitude * 10 + (digit - '0'), 1'000'000'000LL);
      }
      order += exponentNegative ? -magnitude : magnitude;
    }
    value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace detail

double TextToNumber(std::string_view text) {
  const std::string s = detail::NarrowFullWidth(text);
  std::size_t i = 0;
  while (i < s.size() && detail::IsBlank(s[i])) ++i;

  // Collect the accepted bytes into a plain form (d -> e) so that neither
  // hex nor inf/nan syntax plays a part.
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
  return detail::ParseCollected(number);
}

Text NumberToText(std::int32_t value) { return std::to_string(value); }

}  // namespace tolvane
