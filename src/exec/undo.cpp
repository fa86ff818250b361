#include "exec/undo.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace tolvane {

BatchJournal JournalOf(const Text& directory, const RenameList& list) {
  const auto renamed = [](const RenameRow& row) {
    return row.cells[Result] == kResultSucceeded && row.cells[Original] != row.cells[New];
  };
  // Sized first, so the block is written once.
  std::size_t count = 0;
  std::size_t bytes = 0;
  for (const RenameRow& row : list.Rows()) {
    if (!renamed(row)) continue;
    ++count;
    bytes += row.cells[Original].size() + row.cells[New].size();
  }
  BatchJournal journal{directory, {}};
  journal.names.bytes.reserve(bytes);
  journal.names.starts.reserve(2 * count + 1);
  for (const RenameRow& row : list.Rows()) {
    if (!renamed(row)) continue;
    journal.names.Add(row.cells[Original]);
    journal.names.Add(row.cells[New]);
  }
  return journal;
}

UndoOutcome UndoBatch(const BatchJournal& journal, FileSystem& fileSystem, const TimeSource& now) {
  // The renames back run as a batch of their own, so they share its
  // never-replacing rename and its record, line by line.
  RenameList back;
  for (std::size_t k = journal.Count(); k-- > 0;) {
    back.SetCellText(back.AppendRow(journal.NewName(k)), New, journal.OldName(k));
  }
  UndoOutcome outcome;
  outcome.batch = BatchRename(journal.directory, back, fileSystem, now);
  for (const RenameRow& row : back.Rows()) {
    RenamePair pair{Text(row.cells[New]), Text(row.cells[Original])};
    auto& into = row.cells[Result] == kResultSucceeded ? outcome.returned : outcome.kept;
    into.push_back(std::move(pair));
  }
  return outcome;
}

void ShowUndoneRows(RenameList& list, const std::vector<RenamePair>& returned) {
  CommitSucceededRows(list);
  std::unordered_map<std::string_view, std::string_view> oldNameOf;
  oldNameOf.reserve(returned.size());
  for (const RenamePair& pair : returned) oldNameOf.emplace(pair.newName, pair.oldName);
  for (int r = 0; r < list.RowCount(); ++r) {
    const auto found = oldNameOf.find(list.CellText(r, Original));
    if (found != oldNameOf.end()) list.SetCellText(r, Original, Text(found->second));
  }
}

}  // namespace tolvane
