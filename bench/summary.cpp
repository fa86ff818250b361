/*
 * Collects the real times of the benchmark runs and prints them as a Markdown table of measured
 * paths against their baselines. While the benchmarks run, ReportRuns files each repetition's
 * milliseconds, or its error, under a key made of the benchmark's name and arguments. After the
 * last run, PrintTable looks up the keys named in kComparisons, reduces the times to median and
 * minimum, and writes a row for each case it has figures or an error for. The memory figures come
 * from outside the benchmark library and are handed to PrintTable directly. The constant table and
 * the keys meet only as strings, so both must be spelled alike.
 */
#include "summary.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tolvane::bench {
namespace {

// One line of the table: a measured path, its baseline and the target.
struct Comparison {
  // The first cell of the row, printed as it stands, so it must hold no "|".
  const char* what;
  // Must equal the key that ReportRuns builds. A key that matches nothing counts as filtered out,
  // and its row vanishes from the table without a message.
  const char* measured;  // benchmark key
  const char* baseline;  // benchmark key; nullptr: the time alone has a target
  double maxRatio;       // 0: no target, shown for information
  double maxMs;          // 0: no time limit
};

// Rows are printed in this order. One key may serve several rows and either side:
// "BM_BatchRename/100000" is measured against the bare loop and is itself the baseline of the
// undo. Renaming a benchmark, or changing its arguments, means changing each row that names it.
constexpr Comparison kComparisons[] = {
    {"Listing 10,000 files (ChooseDirectory) / bare readdir", "BM_ChooseDirectory/10000",
     "BM_BareReaddir/10000", 3, 0},
    {"Listing 100,000 files (ChooseDirectory) / bare readdir", "BM_ChooseDirectory/100000",
     "BM_BareReaddir/100000", 3, 0},
    {"Choosing 100,000 files in the shown window, until painted / bare readdir", "BM_WindowListing",
     "BM_BareReaddir/100000", 1.5, 0},
    {"Refreshing 100,000 files in the shown window, until painted / bare readdir",
     "BM_WindowRefresh", "BM_BareReaddir/100000", 1.5, 0},
    {"ReplacePreviewPass \"photo\"->\"img\", 100,000 rows / bare loop", "BM_PreviewPass/Replace",
     "BM_BareLoop/Replace", 2, 16},
    {"InsertPreviewPass \"_v2\" at 3, 100,000 rows / bare loop", "BM_PreviewPass/Insert",
     "BM_BareLoop/Insert", 2, 16},
    {"DeletePreviewPass 2 at 1, 100,000 rows / bare loop", "BM_PreviewPass/Delete",
     "BM_BareLoop/Delete", 2, 16},
    {"SequencePreviewPass 1+1 prefix, 100,000 rows / bare loop", "BM_PreviewPass/Sequence",
     "BM_BareLoop/Sequence", 2, 16},
    {"InsertPreviewPass and its failure forecast, 100,000 rows / the pass alone",
     "BM_PassWithForecast/Insert", "BM_PreviewPass/Insert", 0, 16},
    {"SequencePreviewPass and its failure forecast, 100,000 rows / the pass alone",
     "BM_PassWithForecast/Sequence", "BM_PreviewPass/Sequence", 0, 16},
    {"InsertPreviewPass and its forecast where case is ignored (NTFS), 100,000 rows / the pass "
     "alone",
     "BM_PassWithForecast/InsertIgnoringCase", "BM_PreviewPass/Insert", 0, 16},
    {"MoveToTop, every other row selected / one copy pass", "BM_Move/MoveToTop_EveryOther",
     "BM_CopyRows", 2, 0},
    {"MoveToTop, contiguous half selected / one copy pass", "BM_Move/MoveToTop_ContiguousHalf",
     "BM_CopyRows", 2, 0},
    {"MoveToBottom, every other row / one copy pass", "BM_Move/MoveToBottom_EveryOther",
     "BM_CopyRows", 2, 0},
    {"MoveToBottom, contiguous half / one copy pass", "BM_Move/MoveToBottom_ContiguousHalf",
     "BM_CopyRows", 2, 0},
    {"MoveUp, every other row / one copy pass", "BM_Move/MoveUp_EveryOther", "BM_CopyRows", 2, 0},
    {"MoveUp, contiguous half / one copy pass", "BM_Move/MoveUp_ContiguousHalf", "BM_CopyRows", 2,
     0},
    {"MoveDown, every other row / one copy pass", "BM_Move/MoveDown_EveryOther", "BM_CopyRows", 2,
     0},
    {"MoveDown, contiguous half / one copy pass", "BM_Move/MoveDown_ContiguousHalf", "BM_CopyRows",
     2, 0},
    {"CommitSucceededRows, 100,000 rows / one copy pass", "BM_CommitSucceededRows",
     "BM_CopyCommitRows", 0, 0},
    {"BatchRename 10,000 files, record included / bare renameat2", "BM_BatchRename/10000",
     "BM_BareRenameLoop/10000", 1.15, 0},
    {"BatchRename 100,000 files, record included / bare renameat2", "BM_BatchRename/100000",
     "BM_BareRenameLoop/100000", 1.15, 0},
    {"Undo of a batch of 100,000 files / the batch", "BM_UndoBatch/100000",
     "BM_BatchRename/100000", 2.0, 0},
    {"BatchRename 100,000 files, moved entries' identities kept / none kept",
     "BM_BatchRename/100000", "BM_BatchRenameWithoutIdentities/100000", 1.03, 0},
    {"BatchRename 100,000 over a converting-free seam / bare renameat2",
     "BM_BatchRenameOverBareFileSystem/100000", "BM_BareRenameLoop/100000", 0, 0},
    {"Ordering a batch of 100,000 rows without chains, renames left out / the plain batch",
     "BM_BatchOrder/100000", "BM_BatchRename/100000", 0.02, 0},
    {"BatchRename 100,000 files in one chain (a shift by one) / the plain batch",
     "BM_BatchRenameShift/100000", "BM_BatchRename/100000", 1.10, 0},
    {"BatchRename 100,000 files as 50,000 swaps (three renames each) / the plain batch",
     "BM_BatchRenameSwaps/100000", "BM_BatchRename/100000", 2.2, 0},
    {"End to end in the window, 100,000 files / mmv", "BM_EndToEndWindow", "BM_EndToEndMmv", 0.85,
     0},
    {"Keystroke in InsertTextBox until repainted, 100,000 rows", "BM_WindowKeystroke/Insert",
     nullptr, 0, 16},
    {"Keystroke in StartNumberBox (sequence) until repainted, 100,000 rows",
     "BM_WindowKeystroke/Sequence", nullptr, 0, 16},
    {"End to end in the window / bare readdir + renameat2", "BM_EndToEndWindow", "BM_EndToEndBare",
     1.10, 0},
};

// Decimal megabytes, like the division by 1e6 where the figures are printed. The "20 MB" and "1
// MB" in the printed rows are spelled out in their strings, so a new limit has to be changed there
// too.
constexpr double kMemoryTargetBytes = 20e6;
// Repeated use may leave a little behind (a grown cache, a message kept by
// the fake desktop), never a list's worth: 100,000 rows are some 10 MB.
constexpr double kRepeatedUseTargetBytes = 1e6;

// Milliseconds per iteration over the repetitions of one key.
struct Figures {
  double median = 0;
  double minimum = 0;
};

// Empty when the key has no times, which callers take as failed or filtered out. An even count
// averages the two middle values: 8, 2, 4, 6 sort to 2, 4, 6, 8, giving median 5 and minimum 2.
// With a single repetition both figures are the same.
std::optional<Figures> FiguresOf(const std::map<std::string, std::vector<double>>& times,
                                 const std::string& key) {
  const auto found = times.find(key);
  // Also keeps the indexing below in bounds: with no entries there is neither a middle nor a
  // front.
  if (found == times.end() || found->second.empty()) return std::nullopt;
  // A copy, since sorting needs to write and the stored times are const here.
  std::vector<double> sorted = found->second;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  const double median =
      sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return Figures{median, sorted.front()};
}

// Two decimals below 10 ms, one from there on: 9.87 gives "9.87 ms" and 16 gives "16.0 ms". The
// choice is made before rounding, so 9.996 comes out as "10.00 ms".
std::string Milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, ms < 10 ? "%.2f ms" : "%.1f ms", ms);
  return text;
}

std::string Ratio(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f\xC3\x97", ratio);  // ×
  return text;
}

std::string Target(const Comparison& comparison) {
  // Has to come first: rows without a baseline carry a maxRatio of 0 and would otherwise end in
  // the next line.
  if (comparison.baseline == nullptr) return "< " + Milliseconds(comparison.maxMs) + " median";
  if (comparison.maxRatio == 0) return "(no target)";
  std::string target = "\xE2\x89\xA4 " + Ratio(comparison.maxRatio);  // ≤
  // Both limits then apply together, as in "≤ 2.00×, < 16.0 ms".
  if (comparison.maxMs > 0) target += ", < " + Milliseconds(comparison.maxMs);
  return target;
}

// 100000 -> "100,000"
std::string Thousands(int number) {
  std::string digits = std::to_string(number);
  // Works from the right, so a comma already inserted never shifts a position still to come:
  // 1234567 becomes "1234,567", then "1,234,567". The index is signed because it starts at or
  // below zero for three digits or fewer, which ends the loop at once.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  return digits;
}

// A case with a time target and no baseline.
void PrintTimeRow(std::ostream& out, const Comparison& comparison,
                  const std::map<std::string, std::vector<double>>& times,
                  const std::map<std::string, std::string>& errors) {
  const auto measured = FiguresOf(times, comparison.measured);
  if (!measured) {
    // Errors are consulted only when there are no times; a key that has both is shown by its
    // times.
    const auto error = errors.find(comparison.measured);
    if (error == errors.end()) return;  // filtered out of this run
    out << "| " << comparison.what << " | failed: " << error->second << " | | | "
        << Target(comparison) << " | no |\n";
    return;
  }
  // Strict, to match the "<" in the target cell: a median of exactly 16 ms misses a limit of 16.
  // The minimum is shown but does not count.
  const bool met = measured->median < comparison.maxMs;
  out << "| " << comparison.what << " | " << Milliseconds(measured->median) << " ("
      << Milliseconds(measured->minimum) << ") | | | " << Target(comparison) << " | "
      << (met ? "yes" : "**no**") << " |\n";
}

// The two rows of the window's memory over repeated use.
void PrintCycles(std::ostream& out, const WindowCycles& cycles) {
  char figures[128];
  std::snprintf(figures, sizeof figures, "+%.1f MB (+%.1f MB peak)", cycles.chosenAddedBytes / 1e6,
                cycles.chosenPeakAddedBytes / 1e6);
  // Only the resident growth decides; the peak in the same cell is for information.
  out << "| Memory: " << Thousands(cycles.rows)
      << " files chosen in the window, then refreshed (VmRSS) | " << figures
      << " | | | \xE2\x89\xA4 20 MB | "
      << (cycles.chosenAddedBytes <= kMemoryTargetBytes ? "yes" : "**no**") << " |\n";
  // Memory that the first cycle takes once and keeps does not count. With 12.0 MB after cycle 1
  // and 12.6 MB after the last, the growth is 0.60 MB and meets the target, while a loss repeated
  // in each cycle adds up. A negative growth passes too.
  const double growth = cycles.lastCycleAddedBytes - cycles.firstCycleAddedBytes;
  std::snprintf(figures, sizeof figures,
                "%+.2f MB (+%.1f MB after cycle 1, +%.1f MB after %d; the undo gave back %.1f MB)",
                growth / 1e6, cycles.firstCycleAddedBytes / 1e6, cycles.lastCycleAddedBytes / 1e6,
                cycles.cycles, cycles.undoneBytes / 1e6);
  out << "| Memory: choose, refresh, preview, execute, undo, " << cycles.cycles << " cycles of "
      << Thousands(cycles.rows)
      << " files; growth from the end of cycle 1 to the end of the last (VmRSS) | " << figures
      << " | | | \xE2\x89\xA4 1 MB | " << (growth <= kRepeatedUseTargetBytes ? "yes" : "**no**")
      << " |\n";
}

}  // namespace

// The library calls this once or more for each benchmark, so the maps only ever grow here and are
// read after the last call.
void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    // Built from name and arguments alone; the full run name would also carry suffixes such as
    // "/real_time" and match no key in kComparisons.
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    if (run.error_occurred) {
      // A later failing repetition replaces the message of an earlier one.
      errors_[key] = run.error_message;
    } else if (run.run_type == Run::RT_Iteration) {
      // The adjusted time is in the run's own unit, and the multiplier is how many of those units
      // make a second. 12,500 µs become 12,500 * 1e3 / 1e6 = 12.5 ms, so benchmarks registered
      // with different units can be compared.
      times_[key].push_back(run.GetAdjustedRealTime() * 1e3 /
                            benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    // Single repetitions of a repeated benchmark are held back, as its aggregates stand for them.
    // A benchmark run once has no aggregates and is shown itself, and failures are shown in any
    // case.
    if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred) {
      shown.push_back(run);
    }
  }
  if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

void SummaryReporter::PrintTable(std::ostream& out, const std::optional<WindowMemory>& memory,
                                 const std::optional<WindowCycles>& cycles) const {
  // The leading line break leaves a blank line before the header, which keeps the table apart from
  // the console output.
  out << "\n| Case | Tolvane, median (min) | Baseline, median (min) | Ratio, median (min) | "
         "Target | Met |\n"
      << "|---|---|---|---|---|---|\n";
  for (const Comparison& comparison : kComparisons) {
    if (comparison.baseline == nullptr) {
      PrintTimeRow(out, comparison, times_, errors_);
      continue;
    }
    const auto measured = FiguresOf(times_, comparison.measured);
    const auto baseline = FiguresOf(times_, comparison.baseline);
    if (!measured || !baseline) {
      // The measured side is asked about first. If it was filtered out, the row is skipped even
      // when the baseline failed; a failed baseline is reported only when the measured side has
      // times.
      const auto error = errors_.find(!measured ? comparison.measured : comparison.baseline);
      if (error == errors_.end()) continue;  // filtered out of this run
      out << "| " << comparison.what << " | failed: " << error->second << " | | | "
          << Target(comparison) << " | no |\n";
      continue;
    }
    const double ratio = measured->median / baseline->median;
    // Minimum against minimum, shown beside the ratio of the medians as a figure less touched by
    // noise. It has no part in the verdict.
    const double minimumRatio = measured->minimum / baseline->minimum;
    std::string met = "-";
    if (comparison.maxRatio > 0) {
      const bool fast = comparison.maxMs == 0 || measured->median < comparison.maxMs;
      // Judged on the unrounded ratio, so 1.154 is printed as "1.15×" and still misses a target of
      // 1.15. With limits of 2 and 16 ms, 12 ms against 7 ms passes, while 17 ms against 10 ms
      // fails on time alone.
      met = ratio <= comparison.maxRatio && fast ? "yes" : "**no**";
    }
    out << "| " << comparison.what << " | " << Milliseconds(measured->median) << " ("
        << Milliseconds(measured->minimum) << ") | " << Milliseconds(baseline->median) << " ("
        << Milliseconds(baseline->minimum) << ") | " << Ratio(ratio) << " (" << Ratio(minimumRatio)
        << ") | " << Target(comparison) << " | " << met << " |\n";
  }
  if (memory) {
    // Steady: resident once the rows are listed, painted and previewed.
    char figures[128];
    std::snprintf(figures, sizeof figures,
                  "+%.1f MB steady (+%.1f MB after listing; +%.1f MB peak)",
                  memory->steadyAddedBytes / 1e6, memory->listedAddedBytes / 1e6,
                  memory->peakAddedBytes / 1e6);
    // Both must hold: 14 MB steady with a peak of 21 MB is a miss. The figure after listing is
    // only shown.
    const bool met = memory->steadyAddedBytes <= kMemoryTargetBytes &&
                     memory->peakAddedBytes <= kMemoryTargetBytes;
    // The literal is split before "30 bytes" on purpose: a hex escape takes in every hex digit
    // that follows, so joined up, the 3 and 0 would become part of the dash's last byte.
    out << "| Memory: " << Thousands(memory->rows)
        << " rows in the window (names of 16\xE2\x80\x93"
           "30 bytes), listed and one preview pass | "
        << figures << " | | | \xE2\x89\xA4 20 MB steady and peak | " << (met ? "yes" : "**no**")
        << " |\n";
  }
  if (cycles) PrintCycles(out, *cycles);
}

}  // namespace tolvane::bench
