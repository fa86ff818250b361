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

// What a person's process holds over repeated use of one shown window, in
// resident bytes (VmRSS) above the window before any row: once a folder of
// count files (names like "photo_000123.jpg") is chosen and refreshed, and
// at the end of the first and of the last of cycles cycles of choosing,
// refreshing, previewing (the insert rule "_v2" typed afresh), executing,
// switching the mode and taking the batch back (which leaves the folder as
// it was for the next cycle). The process trims its heap only where the
// program itself does.
struct WindowCycles {
  int rows = 0;
  int cycles = 0;
  double chosenAddedBytes = 0;      // after the first choice and refresh
  double chosenPeakAddedBytes = 0;  // VmHWM over that choice and refresh
  double firstCycleAddedBytes = 0;  // at the end of the first cycle
  double lastCycleAddedBytes = 0;   // at the end of the last
  double undoneBytes = 0;           // what the last undo gave back: the journal kept for it
};

// Nothing when a step misses (the list is not painted, the batch does not
// rename every file) or the figures cannot be read.
[[nodiscard]] std::optional<WindowCycles> MeasureWindowCycles(int count, int cycles);

}  // namespace tolvane::bench
