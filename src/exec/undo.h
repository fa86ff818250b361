#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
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
  // Renames of the journal not tried because a stop came first: the
  // journal's first notTried entries, still to be taken back.
  std::size_t notTried = 0;
};

// Takes a batch back: each entry is renamed from its new name to its old
// one, the last renamed first, with the rename that never replaces, so an
// entry whose old name is taken by now, or that has gone, stays as it is.
// Only the entry the batch moved goes back: just before its rename back,
// the new name must still refer to the identity the journal kept; another
// entry under that name (or none, or no identity to compare) is kept.
// Every rename back is recorded like a batch's, new name to old name.
// progress is called now and then on the undo's thread with the renames
// back tried so far (done, the latest rename first) of total, and back, in
// whose row r the rename back of journal entry Count() - 1 - r shows its
// outcome (Renamed: the entry went back) once r < done. A stop, asked for
// through stop, lets the rename in flight finish and tries no further one.
using UndoProgress = std::function<void(int done, int total, const RenameList& back)>;
[[nodiscard]] UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem,
                                    const TimeSource& now, const UndoProgress& progress = {},
                                    const std::stop_token& stop = {});

// The list after an undo: committed as CommitSucceededRows does, then every
// row whose entry went back takes the old name, so that each OriginalName
// names its entry on disk again.
// Row b after a -> b went back: CommitUndoneRows makes it row a.
void CommitUndoneRows(RenameList& list, const std::vector<RenamePair>& returned);

}  // namespace tolvane
