#pragma once

#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

class QMimeData;

namespace tolvane {

// The local paths a drag carries, in order; URLs without a local path
// (web addresses) and paths that do not convert to Text are left out.
// LocalPathsOf(file:///tmp/a, https://x.org/) == {"/tmp/a"}
[[nodiscard]] std::vector<Text> LocalPathsOf(const QMimeData& data);

// The folder a drop of these paths chooses: the first path that is a
// folder; when none is, the folder holding the first file, with its
// separator. Paths whose attributes cannot be read are passed over; "" when
// none is left.
// FolderForDrop({"/d/a.txt", "/d/sub", "/e"}, fs) == "/d/sub"
// FolderForDrop({"/d/a.txt"}, fs) == "/d/"; FolderForDrop({"D:\\a.txt"}, fs) == "D:\\"
[[nodiscard]] Text FolderForDrop(const std::vector<Text>& paths, FileSystem& fileSystem);

}  // namespace tolvane
