#pragma once

#include <cstdint>

#include "text/text.h"

namespace tolvane {

// Local date and time, fraction of a second dropped.
[[nodiscard]] DateTime CurrentTime();

// A monotonic millisecond count.
[[nodiscard]] std::int64_t TickCount();

}  // namespace tolvane
