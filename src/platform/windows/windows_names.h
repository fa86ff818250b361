#pragma once

// What Windows accepts as the name of an entry: the checks RenameEntry makes
// before it asks the file system, on UTF-16 names.
#include <string_view>

namespace tolvane::detail {

// A name that stays inside its directory: not empty, not "." or "..", and
// without "\" or "/".
// IsPlainWindowsName(u"a.txt") == true; IsPlainWindowsName(u"..") == false
[[nodiscard]] bool IsPlainWindowsName(std::u16string_view name);

// A device name that Windows reserves in every directory, with or without
// an extension and in any letter case: CON, PRN, AUX, NUL, COM0-COM9,
// LPT0-LPT9 (also with a superscript digit 1-3), CONIN$ and CONOUT$.
// IsReservedDeviceName(u"nul.txt") == true; IsReservedDeviceName(u"CONSOLE") == false
[[nodiscard]] bool IsReservedDeviceName(std::u16string_view name);

// A name a new entry may take: plain, none of \ / : * ? " < > | nor a
// control character (a zero included), no reserved device name, and not
// ending in "." or " ", which Windows would strip and so rename to another
// name than the one shown.
// IsAcceptableNewName(u"a?.txt") == false; IsAcceptableNewName(u"a.") == false
[[nodiscard]] bool IsAcceptableNewName(std::u16string_view name);

}  // namespace tolvane::detail
