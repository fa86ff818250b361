#pragma once

#include "platform/desktop.h"
#include "platform/file_system.h"

namespace tolvane {

// Opens the record file in the desktop's text viewer, or, when there is no
// record file yet, says so in an error box titled "错误". When no viewer can
// be started, an information box titled "查看记录" names the file's path.
void ViewRecords(FileSystem& fileSystem, Desktop& desktop);

}  // namespace tolvane
