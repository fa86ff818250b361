#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../exec/temp_tree.h"
#include "platform/linux/file_system.h"
#include "session/rename_session.h"

namespace tolvane::testing {

// The window's session over a real work folder, with the record file in a
// folder beside it: what the tests of whole cycles (listing, rules,
// batches, undo, commits) drive, exactly as the window's handlers do.
struct SessionFolder {
  SessionFolder() {
    std::filesystem::create_directory(work);
    std::filesystem::create_directory(recordDirectory);
  }

  // BrowseButton on the work folder, with FilesCheck ticked or not.
  void ChooseFiles() { EXPECT_TRUE(session.Choose(Text(work.string()), true, false)); }
  void ChooseFolders() { EXPECT_TRUE(session.Choose(Text(work.string()), false, false)); }

  [[nodiscard]] std::vector<Text> Column(tolvane::Column column) const {
    std::vector<Text> cells;
    for (int r = 0; r < session.List().RowCount(); ++r)
      cells.emplace_back(session.List().CellText(r, column));
    return cells;
  }

  [[nodiscard]] std::string Record() { return ReadFile(fileSystem.RecordFilePath()); }

  static DateTime Now() { return {2015, 5, 26, 2, 27, 39}; }

  TempTree tree;
  std::filesystem::path work = tree.Root() / "work";
  std::filesystem::path recordDirectory = tree.Root() / "record";
  LinuxFileSystem fileSystem{Text(recordDirectory.string())};
  RenameSession session{fileSystem, &Now};
};

}  // namespace tolvane::testing
