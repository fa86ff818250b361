#pragma once

#include <optional>

namespace tolvane::bench {

// What count rows add to a shown window's resident memory, in bytes: the
// peak (VmHWM, reset just before the listing), what stays once the list is
// painted, and what stays after one preview pass has filled NewName.
struct WindowMemory {
  int rows = 0;
  double peakAddedBytes = 0;
  double listedAddedBytes = 0;
  double steadyAddedBytes = 0;
};

// Chooses VariedLengthFolder(count) (names of 16 to 30 bytes) in a fresh
// window, then runs one insert pass; nothing when the peak cannot be reset
// or read. Run it before the benchmarks, while the heap holds no freed
// memory that the listing could reuse unseen.
[[nodiscard]] std::optional<WindowMemory> MeasureWindowMemory(int count);

}  // namespace tolvane::bench
