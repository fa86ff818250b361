#pragma once

// The console output of the run with the repetitions folded into their
// aggregates, and afterwards one table of ratios between each measured path
// and its baseline, both taken from the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "window_bench.h"

namespace tolvane::bench {

class SummaryReporter final : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // The Markdown table: every case with its baseline, the ratio of the
  // medians (and of the minimums), the target and whether it was met.
  void PrintTable(std::ostream& out, const std::optional<WindowMemory>& memory,
                  const std::optional<WindowCycles>& cycles) const;

 private:
  // Milliseconds of real time per iteration, one entry per repetition,
  // keyed by family name and arguments ("BM_ChooseDirectory/100000").
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, std::string> errors_;
};

}  // namespace tolvane::bench
