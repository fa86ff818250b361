#pragma once

#include "text/text.h"

namespace tolvane {

// Why a path cannot be listed as a folder (FileSystem::CheckListableFolder).
enum class FolderProblem { None, NotFound, NotAFolder, NoPermission, Other };

struct FolderCheck {
  FolderProblem problem = FolderProblem::None;
  Text systemMessage;  // the system's own words for the failure; "" for None
};

}  // namespace tolvane
