#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exec/batch_rename.h"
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

  // ExecuteButton.
  BatchOutcome Execute() {
    return BatchRename(listing.directory, list, fileSystem,
                       [] { return DateTime{2015, 5, 26, 2, 27, 39}; });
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
};

}  // namespace tolvane::testing
