#pragma once

#include "text/text.h"

namespace tolvane::detail {

// The system's own words for an errno value (strerror_r), in the user's
// language where the system has them; "" when they do not convert.
// SystemWords(ENOENT) == "No such file or directory" in the C locale
[[nodiscard]] Text SystemWords(int error);

}  // namespace tolvane::detail
