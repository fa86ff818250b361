#include "text/find.h"

namespace tolvane {
namespace {

[[nodiscard]] constexpr unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + 0x20) : byte;
}

[[nodiscard]] bool MatchesAt(std::string_view text, std::size_t at, std::string_view sought,
                             bool ignoreCase) {
  if (!ignoreCase) return text.compare(at, sought.size(), sought) == 0;
  for (std::size_t k = 0; k < sought.size(); ++k) {
    if (FoldAscii(static_cast<unsigned char>(text[at + k])) !=
        FoldAscii(static_cast<unsigned char>(sought[k])))
      return false;
  }
  return true;
}

// Walks the character boundaries where a non-empty sought still fits; calls
// found(pos0) on each match and stops when it returns true. A lead byte
// standing last is the last place tried, as sought no longer fits after it.
template <typename OnMatch>
void ScanBoundaries(std::string_view text, std::string_view sought, bool ignoreCase,
                    OnMatch found) {
  std::size_t at = 0;
  while (text.size() - at >= sought.size()) {
    if (MatchesAt(text, at, sought, ignoreCase) && found(at)) return;
    at += detail::CharacterWidthAt(text, at);
  }
}

}  // namespace

int FindText(std::string_view text, std::string_view sought, bool ignoreCase) {
  if (sought.empty()) return text.empty() ? -1 : 1;
  int result = -1;
  ScanBoundaries(text, sought, ignoreCase, [&](std::size_t at) {
    result = static_cast<int>(at) + 1;
    return true;
  });
  return result;
}

int FindTextLast(std::string_view text, std::string_view sought, bool ignoreCase) {
  if (sought.empty()) return text.empty() ? -1 : 1;
  int result = -1;
  ScanBoundaries(text, sought, ignoreCase, [&](std::size_t at) {
    result = static_cast<int>(at) + 1;
    return false;
  });
  return result;
}

Text ReplaceText(std::string_view text, std::string_view sought, std::string_view replacement,
                 bool caseSensitive) {
  if (text.empty() || sought.empty()) return Text(text);
  const bool ignoreCase = !caseSensitive;
  Text result;
  result.reserve(text.size());
  std::size_t at = 0;
  while (text.size() - at >= sought.size()) {
    if (MatchesAt(text, at, sought, ignoreCase)) {
      result.append(replacement);
      at += sought.size();
      continue;
    }
    // A lead byte standing last ends the scan and is not copied.
    if (detail::IsLeadByte(text[at]) && at + 1 >= text.size()) return result;
    const std::size_t width = detail::CharacterWidthAt(text, at);
    result.append(text.substr(at, width));
    at += width;
  }
  result.append(text.substr(at));
  return result;
}

}  // namespace tolvane
