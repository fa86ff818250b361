#pragma once

#include <string_view>

#include "text/text.h"

namespace tolvane {

// The history file's bytes as Text, converted from UTF-8 a line at a time,
// so that one bad line spoils no other: a line that is not UTF-8 reads as
// the one byte 0x01 (with its LF), which no line of a history holds.
// HistoryTextFromUtf8("a\n\xFF\nb") == "a\n\x01\nb"
[[nodiscard]] Text HistoryTextFromUtf8(std::string_view bytes);

}  // namespace tolvane
