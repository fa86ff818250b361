#pragma once

#include <vector>

#include "text/text.h"

namespace tolvane {

// The characters of text in order: a byte below 0x80 alone, a lead byte with
// the byte after it, a lead byte standing last alone.
// SplitCharacters("a\xD6\xD0") == {"a", "\xD6\xD0"}
[[nodiscard]] std::vector<Text> SplitCharacters(std::string_view text);

// Byte offsets (0-based) where each character starts, same walk as above.
[[nodiscard]] std::vector<int> CharacterStarts(std::string_view text);

}  // namespace tolvane
