#pragma once

#include <string_view>

#include "list/listing_kind.h"
#include "list/rename_list.h"
#include "rules/pass_outcome.h"
#include "text/text.h"

namespace tolvane {

// StatusBox message for a position outside 0 to 247.
inline constexpr std::string_view kInsertPositionMessage =
    "\xC7\xEB\xC8\xB7\xC8\xCF\xCA\xE4\xC8\xEB\xB5\xC4\xD6\xB5\xD4\xDA 0-247\xD6\xAE\xBC\xE4";
// 请确认输入的值在 0-247之间

// name with text put after its first position characters (double-byte
// characters count once), or at the end when append is set or position
// reaches past the last character. A position below 0 counts as 0. An empty
// name gives text.
// InsertAtPosition("abc", "X", 1, false) == "aXbc";
// InsertAtPosition("\xD6\xD0\xCE\xC4", "X", 1, false) == "\xD6\xD0X\xCE\xC4" (中X文)
[[nodiscard]] Text InsertAtPosition(std::string_view name, std::string_view text, int position,
                                    bool append);

// The insert rule's controls, read once per pass.
struct InsertSettings {
  bool modeChecked = false;  // InsertModeRadio
  Text text;                 // InsertTextBox
  Text positionText;         // InsertPositionBox, as typed
  bool append = false;       // AppendCheck
};

// Validates the position (0 to 247 within 1e-7, then truncated) and writes
// NewName of every row: InsertAtPosition on the base name with the extension
// put back (Files) or on the whole name (Folders, None).
// Untouched when the mode is not checked; Invalid with kInsertPositionMessage
// and no row written when the position is out of range; else Valid.
PassOutcome InsertPreviewPass(const InsertSettings& settings, ListingKind kind, RenameList& list);

}  // namespace tolvane
