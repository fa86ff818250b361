#pragma once

#include <QString>

#include "text/text.h"

namespace tolvane {

// The one crossing between Qt's strings and Text (GB18030 bytes).
// Bytes that do not convert show as U+FFFD; nothing is thrown away silently
// on the way in except a string that is not valid Unicode, which becomes "".
[[nodiscard]] QString ToQString(std::string_view text);
[[nodiscard]] Text FromQString(const QString& string);

}  // namespace tolvane
