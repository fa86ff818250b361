#include "rules/name_split.h"

namespace tolvane {
namespace detail {

std::size_t ExtensionStart(std::string_view name) {
  // Scan back for a "." and accept it only at a character boundary. The byte
  // below 0x80 before the run of lead-range bytes right before the "." ends a
  // character (were it the second byte of a four-byte character, that
  // character's digit fourth byte would lie inside the run), and the run holds
  // only two-byte characters, so the "." is a boundary exactly when the run
  // has even length. This agrees with the forward walk of CharacterWidthAt.
  std::size_t searchEnd = name.size();
  while (searchEnd > 0) {
    const std::size_t dot = name.rfind('.', searchEnd - 1);
    if (dot == std::string_view::npos) break;
    std::size_t run = 0;
    while (run < dot && IsLeadByte(name[dot - 1 - run])) ++run;
    if (run % 2 == 0) return dot;
    // This "." is the second byte of a character whose lead byte sits at dot - 1.
    searchEnd = dot - 1;
  }
  return name.size();
}

}  // namespace detail

Text BaseNameOf(std::string_view name) {
  return Text(name.substr(0, detail::ExtensionStart(name)));
}

Text ExtensionOf(std::string_view name) { return Text(name.substr(detail::ExtensionStart(name))); }

Text ChangeExtension(std::string_view name, std::string_view newExtension) {
  Text result(name.substr(0, detail::ExtensionStart(name)));
  if (newExtension.empty() || newExtension.front() != '.') result += '.';
  result += newExtension;
  return result;
}

}  // namespace tolvane
