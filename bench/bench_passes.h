// The preview passes the benchmarks time, with the settings they share.
#pragma once

#include "rules/delete_rule.h"
#include "rules/insert_rule.h"
#include "rules/replace_rule.h"
#include "rules/sequence_rule.h"

namespace tolvane::bench {

inline PassOutcome ReplacePass(RenameList& list) {
  const ReplaceSettings settings{
      .modeChecked = true, .find = "photo", .replaceWith = "img", .ignoreCase = true};
  return ReplacePreviewPass(settings, ReplaceTrigger::FindBox, ListingKind::Files, list);
}

inline PassOutcome InsertPass(RenameList& list) {
  const InsertSettings settings{.modeChecked = true, .text = "_v2", .positionText = "3"};
  return InsertPreviewPass(settings, ListingKind::Files, list);
}

inline PassOutcome DeletePass(RenameList& list) {
  const DeleteSettings settings{.modeChecked = true, .countText = "2", .positionText = "1"};
  return DeletePreviewPass(settings, ListingKind::Files, list);
}

// Every row gets a name of its own: base name, "-", the row's number from 1.
inline PassOutcome SequencePass(RenameList& list) {
  const SequenceSettings settings{.modeChecked = true,
                                  .startText = "1",
                                  .incrementText = "1",
                                  .style = SequenceStyle::OriginalAsPrefix,
                                  .prefix = {},
                                  .suffix = {}};
  return SequencePreviewPass(settings, ListingKind::Files, list);
}

}  // namespace tolvane::bench
