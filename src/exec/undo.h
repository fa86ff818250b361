#pragma once

#include <string_view>
#include <vector>

#include "exec/batch_journal.h"
#include "exec/batch_rename.h"
#include "list/rename_list.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

struct UndoOutcome {
  std::vector<RenamePair> returned;  // entries now back under their old name
  std::vector<RenamePair> kept;      // entries that could not go back, still newName
  BatchOutcome batch;                // the renames back as a batch, with its record
};

// Takes a batch back: each entry is renamed from its new name to its old
// one, the last renamed first, with the rename that never replaces, so an
// entry whose old name is taken by now, or that has gone, stays as it is.
// Every rename back is recorded like a batch's, new name to old name.
[[nodiscard]] UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem,
                                    const TimeSource& now);

// The list after an undo: committed as CommitSucceededRows does, then every
// row whose entry went back takes the old name, so that each OriginalName
// names its entry on disk again.
// Row b after a -> b went back: CommitUndoneRows makes it row a.
void CommitUndoneRows(RenameList& list, const std::vector<RenamePair>& returned);

}  // namespace tolvane
