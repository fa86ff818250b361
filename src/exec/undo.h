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
  NoIdentity,  // the file system gives no identity to tell the entry by for sure
               // (a number without a stamp beside it, which reuse could fool)
};

struct UndoOutcome {
  std::vector<RenamePair> returned;     // entries now back under their old name
  // Entries that could not go back: oldName theirs before the batch,
  // newName where they are now (the batch's new name, or aside).
  std::vector<RenamePair> kept;
  std::vector<KeptReason> keptReasons;  // one per kept entry
  // Kept entries that a broken cycle, or a case change the folder would not
  // finish, left under a temporary name: oldName the batch's new name,
  // newName the temporary one they bear now.
  std::vector<RenamePair> aside;
  BatchOutcome batch;                   // the renames back as a batch, with its record
  // The renames of the journal a stop left untried, in the journal's
  // order: still to be taken back, by another undo.
  BatchJournal rest;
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
// kept. The look and the rename are two steps: should another entry come
// under the new name between them, it is moved instead, so after the
// renames each entry back under its old name is looked at again, and one
// that is not the batch's goes back where it was (recorded too) and counts
// as Replaced. Every rename back is recorded like a batch's, new name to
// old name.
// progress is called now and then on the undo's thread with the renames
// back finished from the top (done, the latest rename first) of total, and
// back, in whose row r the rename back of journal entry Count() - 1 - r
// shows its outcome (Renamed: the entry went back) once r < done. A stop,
// asked for through stop, lets the rename in flight finish (a cycle that
// has begun, to its end) and tries no further one.
using UndoProgress = std::function<void(int done, int total, const RenameList& back)>;
[[nodiscard]] UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem,
                                    const TimeSource& now, const UndoProgress& progress = {},
                                    const std::stop_token& stop = {});

// The list after an undo: committed as CommitSucceededRows does, then every
// row whose entry went back takes the old name, and every row whose entry
// was left aside the temporary one, so that each OriginalName names its
// entry on disk again.
// Row b after a -> b went back: CommitUndoneRows makes it row a.
void CommitUndoneRows(RenameList& list, const std::vector<RenamePair>& returned,
                      const std::vector<RenamePair>& aside = {});

}  // namespace tolvane
