#pragma once

#include <cstddef>

#include "text/text.h"

// Character walks shared by the rules, written to append into a caller's
// buffer so that a pass over many rows reuses each row's storage.
namespace tolvane::detail {

// True when no byte is 0x80 or above, so that characters are bytes.
[[nodiscard]] bool IsAllAscii(std::string_view text);

// Number of characters, as CharacterWidthAt walks them: a four-byte
// character counts once, a lead byte standing last too.
// CharacterCount("a\xD6\xD0") == 2; CharacterCount("\x94\x39\xFC\x36" "a") == 2 (😀a)
[[nodiscard]] std::size_t CharacterCount(std::string_view text);

// Byte offset just after the first count characters, or text.size() when the
// text has fewer. OffsetAfterCharacters("\xD6\xD0" "ab", 1) == 2;
// OffsetAfterCharacters("\x94\x39\xFC\x36" "ab", 1) == 4 (😀ab)
[[nodiscard]] std::size_t OffsetAfterCharacters(std::string_view text, std::size_t count);

// Appends ReplaceText(text, sought, replacement, caseSensitive = !ignoreCase)
// to out when FindText(text, sought, ignoreCase) finds an occurrence, and
// returns whether it did; appends nothing otherwise.
bool AppendReplaced(Text& out, std::string_view text, std::string_view sought,
                    std::string_view replacement, bool ignoreCase);

}  // namespace tolvane::detail
