#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "exec/batch_journal.h"
#include "exec/batch_rename.h"
#include "list/rename_list.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// Why an entry did not go back.
enum class KeptReason : std::uint8_t {
  NameTaken,   // the rename back was refused: the old name is taken, say
  Replaced,    // the new name now refers to another entry
  Gone,        // nothing is named the new name any more
  NoIdentity,  // the file system gives no identity to tell the entry by
};

struct UndoOutcome {
  std::vector<RenamePair> returned;     // entries now back under their old name
  std::vector<RenamePair> kept;         // entries that could not go back, still newName
  std::vector<KeptReason> keptReasons;  // one per kept entry
  BatchOutcome batch;                   // the renames back as a batch, with its record
};

// Takes a batch back: each entry is renamed from its new name to its old
// one, with the rename that never replaces, so an entry whose old name is
// taken by now, or that has gone, stays as it is. The renames back run as a
// batch, the last renamed first, ordered as BatchRename orders any batch:
// a shift goes back as a shift the other way, a swap as a swap through a
// temporary name of its own, and an entry the batch moved through a
// temporary name goes straight back.
// Only the entry the batch moved goes back: just before its first step
// back, the new name must still refer to the identity the journal kept;
// another entry under that name (or none, or no identity to compare) is
// kept. Every rename back is recorded like a batch's, new name to old name.
[[nodiscard]] UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem,
                                    const TimeSource& now);

// The list after an undo: committed as CommitSucceededRows does, then every
// row whose entry went back takes the old name, so that each OriginalName
// names its entry on disk again.
// Row b after a -> b went back: CommitUndoneRows makes it row a.
void CommitUndoneRows(RenameList& list, const std::vector<RenamePair>& returned);

}  // namespace tolvane
