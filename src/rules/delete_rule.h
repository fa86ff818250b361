#pragma once

#include <string_view>

#include "list/listing_kind.h"
#include "list/rename_list.h"
#include "rules/pass_outcome.h"
#include "text/text.h"

namespace tolvane {

// StatusBox message for a count or position outside 1 to 246.
inline constexpr std::string_view kDeleteLimitsMessage =
    "\xC7\xEB\xC8\xB7\xC8\xCF\xCA\xE4\xC8\xEB\xB5\xC4\xD6\xB5\xD4\xDA 1-246\xD6\xAE\xBC\xE4";
// 请确认输入的值在 1-246之间

// name without count characters starting at the 1-based character position,
// counted from the start, or from the end (position 1 = last character) when
// fromEnd is set. A range running past either end stops there; a position
// beyond the name removes nothing; a removal that would leave nothing gives
// name unchanged. A count of 0 removes from the position to the end (counted
// forward after the from-end position is turned into a forward one).
// DeleteCharacters("abcdef", 2, 3, false) == "abef";
// DeleteCharacters("abcdef", 4, 3, true) == "ef";
// DeleteCharacters("abcdef", 6, 1, false) == "abcdef"
[[nodiscard]] Text DeleteCharacters(std::string_view name, int count, int position, bool fromEnd);

// The delete rule's controls, read once per pass.
struct DeleteSettings {
  bool modeChecked = false;  // DeleteModeRadio
  Text countText;            // DeleteCountBox, as typed
  Text positionText;         // DeletePositionBox, as typed
  bool fromEnd = false;      // FromEndCheck
};

// Validates count, then position (each 1 to 246 within 1e-7, then truncated)
// and writes NewName of every row: DeleteCharacters on the base name with the
// extension put back (Files) or on the whole name (Folders, None).
// Untouched when the mode is not checked; Invalid with kDeleteLimitsMessage
// and no row written when either number is out of range; else Valid.
PassOutcome DeletePreviewPass(const DeleteSettings& settings, ListingKind kind, RenameList& list);

}  // namespace tolvane
