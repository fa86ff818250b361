#pragma once

#include <string_view>
#include <vector>

#include "exec/batch_rename.h"
#include "list/rename_list.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// One rename a batch did: the entry was oldName and is newName now.
struct RenamePair {
  Text oldName;
  Text newName;
  friend bool operator==(const RenamePair&, const RenamePair&) = default;
};

// What one batch renamed in its directory, in the order it renamed. The
// names lie in one block, old and new in turn: a batch of 100,000 renames
// costs two allocations, not 200,000.
struct BatchJournal {
  Text directory;
  NameBlock names;

  [[nodiscard]] std::size_t Count() const { return names.Count() / 2; }
  [[nodiscard]] std::string_view OldName(std::size_t k) const { return names.Name(2 * k); }
  [[nodiscard]] std::string_view NewName(std::size_t k) const { return names.Name(2 * k + 1); }
};

// The renames of the batch that has just run over list: every row it marked
// "成功", in row order. A rename to the identical name moved nothing and is
// left out.
// Rows a->b (成功), c->d (失败): JournalOf(dir, list) holds a -> b alone.
[[nodiscard]] BatchJournal JournalOf(const Text& directory, const RenameList& list);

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
void ShowUndoneRows(RenameList& list, const std::vector<RenamePair>& returned);

}  // namespace tolvane
