/*
 * Cuts byte ranges out of a text: requests past either end are shortened or give an empty text,
 * and a cut may split a multi-byte character.
 */
#include "text/slice.h"

namespace tolvane {

int TextLength(std::string_view text) { return static_cast<int>(text.size()); }

Text TextLeft(std::string_view text, int n) {
  if (n <= 0) return {};
  return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text TextRight(std::string_view text, int n) {
  if (n <= 0) return {};
  const auto count = static_cast<std::size_t>(n);
  if (count >= text.size()) return Text(text);
  return Text(text.substr(text.size() - count));
}

Text TextMid(std::string_view text, int start, int n) {
  // substr throws when the offset passes the end, so start is checked before it is used.
  if (start <= 0 || n <= 0 || start > TextLength(text)) return {};
  return Text(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
}

int CharCode(std::string_view text) {
  if (text.empty()) return 0;
  return static_cast<signed char>(text.front());
}

}  // namespace tolvane
