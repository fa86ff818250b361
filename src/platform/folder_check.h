#pragma once

#include "text/text.h"

namespace tolvane {

// Why a path cannot be listed as a folder.
enum class FolderProblem { None, NotFound, NotAFolder, NoPermission, Other };

struct FolderCheck {
  FolderProblem problem = FolderProblem::None;
  Text systemMessage;  // the system's own words for the failure; "" for None
};

// Whether path (links followed) is a folder whose entries can be read.
// A missing component gives NotFound, a file NotAFolder, a folder without
// read or search permission NoPermission; anything else Other with the
// system's message. CheckListableFolder("/").problem == FolderProblem::None
[[nodiscard]] FolderCheck CheckListableFolder(const Text& path);

}  // namespace tolvane
