#pragma once

// Names and paths as Windows takes them: Text <-> the wide strings of the
// API through the GB18030 codec, full and long paths, and the checks
// RenameEntry makes before it asks the file system, on UTF-16 names.
// (Linux's side is platform/linux/names.h; its UTF-8 conversions are the
// portable ones of platform/encoding.h.)
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace tolvane::detail {

// Text to a wide string; nothing when text is not valid GB18030 or holds a
// zero byte (which would cut the string short).
[[nodiscard]] std::optional<std::wstring> WideFromText(std::string_view text);

// A wide string to Text; nothing for a lone surrogate or a code point
// GB18030 has no code for.
[[nodiscard]] std::optional<Text> TextFromWide(std::wstring_view wide);

// path made absolute against the current directory (GetFullPathNameW):
// "." and ".." resolved, "/" turned into "\"; path as it is when the
// system cannot tell. FullPath(L"C:/a/./b") == L"C:\\a\\b"
[[nodiscard]] std::wstring FullPath(const std::wstring& path);

// path in the long form Windows takes without the MAX_PATH limit: made
// absolute (FullPath), then "\\?\" (or "\\?\UNC\") put before.
// A path already in that form is kept as it is.
// LongPath(L"C:/a/b") == L"\\\\?\\C:\\a\\b"
[[nodiscard]] std::wstring LongPath(const std::wstring& path);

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
