#pragma once

#include "text/text.h"

namespace tolvane {

// The date, then as much of the time as is not zero, in GB18030.
// TimeToText({2015, 5, 26, 2, 0, 0}) == "2015年5月26日2时" (in GB18030 bytes)
[[nodiscard]] Text TimeToText(const DateTime& value);

}  // namespace tolvane
