#pragma once

// Text <-> the wide strings of the Windows API, through the GB18030 codec.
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

}  // namespace tolvane::detail
