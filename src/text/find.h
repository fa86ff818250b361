#pragma once

#include "text/text.h"

namespace tolvane {

// Position of the first occurrence of sought starting at a character
// boundary, or -1. Empty sought gives 1 for a non-empty text, -1 otherwise.
// ignoreCase folds the ASCII letters only, on every byte. A match never
// starts inside a character, a four-byte one included.
// FindText("Abc", "a", true) == 1; FindText("Abc", "a", false) == -1;
// FindText("\x95\x32\x95\x32\x82\x36\x82\x36", "\x95\x32\x82\x36", false) == -1
// (the halves of 𠂺ꐓ read 𠀀, which this text does not hold)
[[nodiscard]] int FindText(std::string_view text, std::string_view sought, bool ignoreCase);

// As FindText, the last such occurrence (occurrences may overlap).
// FindTextLast("a.b.c", ".", false) == 4
[[nodiscard]] int FindTextLast(std::string_view text, std::string_view sought, bool ignoreCase);

// Every non-overlapping occurrence of sought replaced, left to right, at
// character boundaries. Note the flag's sense is the opposite of FindText's:
// case is ignored when caseSensitive is false. A lead byte standing last is
// dropped when the scan reaches it.
// ReplaceText("Abc", "a", "x", false) == "xbc"; ReplaceText("aaa", "aa", "b", true) == "ba"
[[nodiscard]] Text ReplaceText(std::string_view text, std::string_view sought,
                               std::string_view replacement, bool caseSensitive);

}  // namespace tolvane
