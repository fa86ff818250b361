#include "rules/character_walk.h"

#include <string>

namespace tolvane::detail {
namespace {

[[nodiscard]] constexpr char FoldAsciiLetter(char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

[[nodiscard]] bool MatchesAt(std::string_view text, std::size_t at, std::string_view sought,
                             bool ignoreCase) {
  // The caller guarantees sought fits at `at` and is not empty; testing the
  // first byte before the rest keeps the common mismatch cheap.
  if (!ignoreCase) {
    return text[at] == sought[0] &&
           std::char_traits<char>::compare(text.data() + at + 1, sought.data() + 1,
                                           sought.size() - 1) == 0;
  }
  for (std::size_t k = 0; k < sought.size(); ++k) {
    if (FoldAsciiLetter(text[at + k]) != FoldAsciiLetter(sought[k])) return false;
  }
  return true;
}

}  // namespace

bool IsAllAscii(std::string_view text) {
  unsigned int bits = 0;
  for (const char byte : text) bits |= static_cast<unsigned char>(byte);
  return (bits & 0x80U) == 0;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += CharacterWidthAt(text, at);
  return count;
}

std::size_t OffsetAfterCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < count && at < text.size(); ++k) at += CharacterWidthAt(text, at);
  return at;
}

bool AppendReplaced(Text& out, std::string_view text, std::string_view sought,
                    std::string_view replacement, bool ignoreCase) {
  if (sought.empty()) {
    out.append(text);
    return !text.empty();
  }
  // The same boundary scan as ReplaceText; runs of unmatched characters are
  // copied in one piece once a match (or the end) shows where they stop.
  const std::size_t size = text.size();
  std::size_t at = 0;
  std::size_t copied = 0;
  bool found = false;
  while (size - at >= sought.size()) {
    if (MatchesAt(text, at, sought, ignoreCase)) {
      found = true;
      out.append(text.substr(copied, at - copied));
      out.append(replacement);
      at += sought.size();
      copied = at;
      continue;
    }
    if (IsLeadByte(text[at]) && at + 1 >= size) {
      // A lead byte standing last ends the scan and is dropped.
      if (found) out.append(text.substr(copied, at - copied));
      return found;
    }
    at += CharacterWidthAt(text, at);
  }
  if (found) out.append(text.substr(copied));
  return found;
}

}  // namespace tolvane::detail
