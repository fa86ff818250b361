#pragma once

#include <vector>

#include "text/text.h"

namespace tolvane {

// The characters of text in order: a byte below 0x80 alone, a GB18030
// four-byte character whole, any other lead byte with the byte after it, a
// lead byte standing last alone (detail::CharacterWidthAt).
// SplitCharacters("a\xD6\xD0") == {"a", "\xD6\xD0"};
// SplitCharacters("\x94\x39\xFC\x36" "a") == {"\x94\x39\xFC\x36", "a"} (😀a)
[[nodiscard]] std::vector<Text> SplitCharacters(std::string_view text);

// Byte offsets (0-based) where each character starts, same walk as above.
[[nodiscard]] std::vector<int> CharacterStarts(std::string_view text);

}  // namespace tolvane
