#pragma once

#include <optional>

namespace tolvane::bench {

// What listing a folder in a shown window adds to the process's resident
// memory, in bytes: the peak (VmHWM, reset just before) and what stays.
struct WindowMemory {
  int rows = 0;
  double peakAddedBytes = 0;
  double residentAddedBytes = 0;
};

// Chooses ListingFolder(count) in a fresh window; nothing when the peak
// cannot be reset or read. Run it before the benchmarks, while the heap
// holds no freed memory that the listing could reuse unseen.
[[nodiscard]] std::optional<WindowMemory> MeasureWindowMemory(int count);

}  // namespace tolvane::bench
