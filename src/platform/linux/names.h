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

// IsPlainLinuxName and IsAscii in one pass over the bytes.
// ClassifyLinuxName("a.txt") == LinuxNameBytes::Ascii;
// ClassifyLinuxName("\xD6\xD0") == LinuxNameBytes::Wide
enum class LinuxNameBytes { NotPlain, Ascii, Wide };
[[nodiscard]] LinuxNameBytes ClassifyLinuxName(std::string_view name);

}  // namespace tolvane::detail
