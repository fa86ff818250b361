#pragma once

#include "list/listing_kind.h"
#include "list/rename_list.h"
#include "rules/pass_outcome.h"
#include "text/text.h"

namespace tolvane {

// The control whose text change ran the pass.
enum class ReplaceTrigger { FindBox, ReplaceWithBox };

// The replace rule's controls, read once per pass.
struct ReplaceSettings {
  bool modeChecked = false;      // ReplaceModeRadio
  Text find;                     // FindBox
  Text replaceWith;              // ReplaceWithBox: replacement, or the new extension
  bool ignoreCase = true;        // IgnoreCaseCheck
  bool changeExtension = false;  // ChangeExtensionCheck
};

// Writes NewName of every row from OriginalName: every occurrence of find
// replaced by replaceWith in the base name (Files, extension put back) or in
// the whole name (Folders, None); a name without an occurrence gets "".
// With changeExtension in the Files kind, every row gets the new extension
// instead. In the Files kind a ReplaceWithBox change with an empty find
// leaves every row as it was (rowsWritten false).
// Validates nothing: Untouched when the mode is not checked or nothing is
// listed yet (ListingKind::None), else Valid.
// Files, "photo_001.JPG", find "photo", replaceWith "img", case kept -> "img_001.JPG"
PassOutcome ReplacePreviewPass(const ReplaceSettings& settings, ReplaceTrigger trigger,
                               ListingKind kind, RenameList& list);

}  // namespace tolvane
