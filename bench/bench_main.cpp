// The benchmark program: a QApplication on the offscreen platform for the
// window cases, the window's memory measured first (before any benchmark
// leaves freed memory behind), then every benchmark, then the table.
//
// Besides Google Benchmark's flags it takes --tolvane_skip_memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <iostream>
#include <optional>

#include "bench_folder.h"
#include "platform/system.h"
#include "summary.h"
#include "window_bench.h"

namespace {

// Removes flag from argv; true when it was there.
bool TakeFlag(int& argc, char** argv, const char* flag) {
  bool found = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], flag) == 0) {
      found = true;
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // The process set up as the program's own main sets it up.
  tolvane::PrepareProcess();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool skipMemory = TakeFlag(argc, argv, "--tolvane_skip_memory");
  benchmark::Initialize(&argc, argv);
  QApplication application(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::optional<tolvane::bench::WindowMemory> memory;
  std::optional<tolvane::bench::WindowCycles> cycles;
  if (!skipMemory) {
    memory = tolvane::bench::MeasureWindowMemory(100000);
    if (!memory) std::cerr << "The window's memory could not be measured.\n";
    cycles = tolvane::bench::MeasureWindowCycles(100000, 5);
    if (!cycles) std::cerr << "The window's memory over repeated use could not be measured.\n";
  }

  tolvane::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(std::cout, memory, cycles);
  benchmark::Shutdown();
  tolvane::bench::RemoveScratchRoot();
  return 0;
}
