#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exec/batch_rename.h"
#include "exec/undo.h"
#include "list/listing.h"
#include "list/rename_list.h"
#include "platform/linux/linux_file_system.h"
#include "temp_tree.h"

namespace tolvane::testing {

// The program's state over a real temporary folder, driven through the core
// functions the window's handlers call: the listing, the rule passes (called
// by the test on `list`), the batch and the commit a mode click runs.
struct RenameSession {
  RenameSession() {
    std::filesystem::create_directory(work);
    std::filesystem::create_directory(recordDirectory);
  }

  // BrowseButton with FilesCheck ticked: lists every file of the work folder.
  void ChooseFiles() {
    ChooseDirectory(Text(work.string()), true, false, listing, list, fileSystem);
  }

  // ExecuteButton. A batch that renamed something can be taken back.
  BatchOutcome Execute() {
    BatchOutcome outcome = BatchRename(listing.directory, list, fileSystem, Now);
    if (outcome.succeeded > 0) journals.push_back(outcome.journal);
    return outcome;
  }

  // Ctrl+Z: takes the latest batch back and commits the rows as the window
  // does; nothing when there is no batch to take back.
  std::optional<UndoOutcome> Undo() {
    if (journals.empty()) return std::nullopt;
    const BatchJournal journal = std::move(journals.back());
    journals.pop_back();
    UndoOutcome outcome = UndoBatch(journal, fileSystem, Now);
    CommitUndoneRows(list, outcome.returned);
    return outcome;
  }

  // A mode radio click.
  void SwitchMode() { CommitSucceededRows(list); }

  [[nodiscard]] std::vector<Text> Column(tolvane::Column column) const {
    std::vector<Text> cells;
    for (int r = 0; r < list.RowCount(); ++r) cells.emplace_back(list.CellText(r, column));
    return cells;
  }

  [[nodiscard]] std::string Record() { return ReadFile(fileSystem.RecordFilePath()); }

  TempTree tree;
  std::filesystem::path work = tree.Root() / "work";
  std::filesystem::path recordDirectory = tree.Root() / "record";
  LinuxFileSystem fileSystem{Text(recordDirectory.string())};
  ListingState listing;
  RenameList list;
  std::vector<BatchJournal> journals;  // batches not yet taken back, the latest last

 private:
  static DateTime Now() { return {2015, 5, 26, 2, 27, 39}; }
};

}  // namespace tolvane::testing
