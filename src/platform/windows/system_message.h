#pragma once

#include "text/text.h"

namespace tolvane::detail {

// The system's own words for an error code (FormatMessageW), in the
// system's language, without the line break Windows ends them with; ""
// when the system has none.
// SystemWords(ERROR_FILE_NOT_FOUND) == "The system cannot find the file specified."
[[nodiscard]] Text SystemWords(unsigned long error);

}  // namespace tolvane::detail
