#include "exec/undo.h"

#include <cstddef>
#include <string_view>
#include <memory>
#include <unordered_map>

#include "exec/record.h"

namespace tolvane {
namespace {

// Whether the entry now under journal entry k's old name is the one the
// batch moved.
[[nodiscard]] bool StillTheEntry(const BatchJournal& journal, std::size_t k,
                                 FileSystem& fileSystem) {
  const EntryLookup now = fileSystem.LookUp(journal.directory, Text(journal.OldName(k)));
  return now.state != EntryLookup::State::Found || k >= journal.identities.size() ||
         now.identity == journal.identities[k];
}

// Moves the entry an undo took by mistake (pair: new name -> old name)
// back to where it was, with its record line.
void PutBack(const Text& directory, const RenamePair& pair, FileSystem& fileSystem,
             const TimeSource& now, BatchOutcome& outcome) {
  if (!fileSystem.RenameEntry(directory, pair.oldName, pair.newName)) return;
  ++outcome.renamesDone;
  const std::unique_ptr<RecordFile> record = fileSystem.OpenRecord(outcome.recordPath);
  const bool written =
      record && record->Append(RecordLine(pair.oldName, pair.newName, now())) && record->Close();
  outcome.recordWritten = outcome.recordWritten && written;
}

}  // namespace

UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem, const TimeSource& now,
                      const UndoProgress& progress, const std::stop_token& stop) {
  // The renames back run as a batch of their own, so they share its
  // never-replacing rename and its record, line by line.
  RenameList back;
  for (std::size_t k = journal.Count(); k-- > 0;) {
    back.SetCellText(back.AppendRow(journal.NewName(k)), Column::New, journal.OldName(k));
  }
  // Row r of the renames back is journal entry Count() - 1 - r: why it
  // stays, should it stay.
  std::vector<KeptReason> reasons(journal.Count(), KeptReason::NameTaken);
  const auto isTheMovedEntry = [&](int r) {
    const std::size_t k = journal.Count() - 1 - static_cast<std::size_t>(r);
    const EntryIdentity moved =
        k < journal.identities.size() ? journal.identities[k] : EntryIdentity{};
    KeptReason& reason = reasons[static_cast<std::size_t>(r)];
    // A number that reuse could fool tells the entry only by chance.
    if (moved == EntryIdentity{} || !moved.sure) {
      reason = KeptReason::NoIdentity;
      return false;
    }
    const EntryLookup current = fileSystem.LookUp(journal.directory, Text(journal.NewName(k)));
    switch (current.state) {
      case EntryLookup::State::Found:
        // The entry itself: should its rename back fail, its old name is taken.
        reason = current.identity == moved ? KeptReason::NameTaken : KeptReason::Replaced;
        return current.identity == moved;
      case EntryLookup::State::Missing:
        reason = KeptReason::Gone;
        return false;
      case EntryLookup::State::Unknown:
        reason = KeptReason::NoIdentity;
        return false;
    }
    return false;
  };
  UndoOutcome outcome;
  const BatchProgress onProgress = [&](int done, int total) { progress(done, total, back); };
  outcome.batch = BatchRename(journal.directory, back, fileSystem, now,
                              progress ? onProgress : BatchProgress(), isTheMovedEntry, stop);
  // A stop leaves rows untried, waiting ones among them: their renames
  // stay in the journal's order, for another undo.
  const std::vector<RowResult>& rows = outcome.batch.rows;
  std::vector<bool> untried(journal.Count(), false);
  outcome.rest.directory = journal.directory;
  for (int r = 0; r < back.RowCount(); ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (at >= rows.size() || rows[at] == RowResult::NotTried) {
      untried[journal.Count() - 1 - at] = true;
      continue;
    }
    RenamePair pair{Text(back.CellText(r, Column::New)), Text(back.CellText(r, Column::Original))};
    const std::size_t k = journal.Count() - 1 - at;
    if (rows[at] == RowResult::Succeeded && !StillTheEntry(journal, k, fileSystem)) {
      // Looked at, then renamed by name: another entry put under the new
      // name between the two was moved instead. It goes back.
      PutBack(journal.directory, pair, fileSystem, now, outcome.batch);
      reasons[at] = KeptReason::Replaced;
      outcome.kept.push_back(std::move(pair));
      outcome.keptReasons.push_back(reasons[at]);
      continue;
    }
    if (rows[at] == RowResult::Succeeded) {
      outcome.returned.push_back(std::move(pair));
    } else {
      // Stepped aside and could go neither on nor back: it is there now.
      if (!back.RenamedTo(r).empty()) {
        outcome.aside.push_back({pair.newName, Text(back.RenamedTo(r))});
        pair.newName = outcome.aside.back().newName;
      }
      outcome.kept.push_back(std::move(pair));
      outcome.keptReasons.push_back(reasons[at]);
    }
  }
  for (std::size_t k = 0; k < journal.Count(); ++k) {
    if (!untried[k]) continue;
    const EntryIdentity identity =
        k < journal.identities.size() ? journal.identities[k] : EntryIdentity{};
    outcome.rest.Add(journal.OldName(k), journal.NewName(k), identity);
  }
  return outcome;
}

void CommitUndoneRows(RenameList& list, const std::vector<RenamePair>& returned,
                      const std::vector<RenamePair>& aside) {
  CommitSucceededRows(list);
  std::unordered_map<std::string_view, std::string_view> oldNameOf;
  oldNameOf.reserve(returned.size() + aside.size());
  for (const RenamePair& pair : returned) oldNameOf.emplace(pair.newName, pair.oldName);
  for (const RenamePair& pair : aside) oldNameOf.emplace(pair.oldName, pair.newName);
  for (int r = 0; r < list.RowCount(); ++r) {
    const auto found = oldNameOf.find(list.CellText(r, Column::Original));
    if (found == oldNameOf.end()) continue;
    list.SetCellText(r, Column::Original, Text(found->second));
    // One entry went back: a second row of that name (whose own entry had
    // gone before the batch) keeps it.
    oldNameOf.erase(found);
  }
}

}  // namespace tolvane
