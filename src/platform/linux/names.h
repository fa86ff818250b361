#pragma once

// What Linux accepts as the name of an entry: the checks RenameEntry makes
// before it asks the file system, on Text names (no GB18030 trail byte is
// "/" or a zero byte, so the bytes can be searched as they are).
#include <string_view>

namespace tolvane::detail {

// A name that stays inside its directory: not empty, not "." or "..", and
// without "/" or a zero byte (which would cut the name short).
// IsPlainLinuxName("a.txt") == true; IsPlainLinuxName("a/b") == false
[[nodiscard]] bool IsPlainLinuxName(std::string_view name);

}  // namespace tolvane::detail
