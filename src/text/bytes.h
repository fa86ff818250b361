#pragma once

#include "text/text.h"

namespace tolvane {

// The bytes of text, no terminator.
[[nodiscard]] Bytes TextToBytes(std::string_view text);

// The bytes before the first zero byte. BytesToText("ab\0c") == "ab"
[[nodiscard]] Text BytesToText(std::string_view bytes);

}  // namespace tolvane
