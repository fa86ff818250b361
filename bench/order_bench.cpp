// Batches that must order themselves against the plain batch of the same
// size: a shift by one (every row in one chain, listed from its blocked
// end, so every row waits) and 50,000 swaps (each through a temporary
// name, three renames for two rows). The ordering itself is timed apart,
// over a plain batch's rows with the renames left out. Folders are made
// afresh outside the timing, as for the plain batch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench_folder.h"
#include "exec/batch_rename.h"
#include "exec/rename_order.h"
#include "exec/source_rows.h"
#include "platform/clock.h"
#include "platform/linux/file_system.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

enum class Shape { Shift, Swaps };

// One batch per repetition of count rows of the given shape over a folder
// of the benchmark names, with its record.
void TimeShapedBatches(benchmark::State& state, Shape shape) {
  const auto count = static_cast<int>(state.range(0));
  const fs::path root = bench::NewScratchDirectory("order-" + std::to_string(count));
  const fs::path work = root / "work";
  const fs::path record = root / "record";
  const std::vector<std::string> names = bench::EntryNamesUtf8(count);
  RenameList list;
  for (int k = 0; k < count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    std::string newName;
    if (shape == Shape::Shift) {
      newName = k + 1 < count ? names[at + 1] : bench::WithSuffixBeforeExtension(names[at], "_v2");
    } else {
      newName = names[at ^ 1];
    }
    list.SetCellText(list.AppendRow(bench::ToText(names[at])), Column::New, bench::ToText(newName));
  }
  const Text directory = work.string() + "/";
  const TimeSource now = [] { return CurrentTime(); };

  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(record);
    fs::create_directory(record);
    bench::FillDirectory(work, names);
    LinuxFileSystem fileSystem(Text(record.string()));
    state.ResumeTiming();
    const BatchOutcome outcome = BatchRename(directory, list, fileSystem, now);
    if (outcome.succeeded != count || !outcome.recordWritten) {
      state.SkipWithError("a rename or the record failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

void BM_BatchRenameShift(benchmark::State& state) { TimeShapedBatches(state, Shape::Shift); }
void BM_BatchRenameSwaps(benchmark::State& state) { TimeShapedBatches(state, Shape::Swaps); }

// What a batch adds to find its order, and nothing else: the rows indexed
// by OriginalName, each row's new name looked up in them, and the order
// walked, with every rename left out. Over the plain batch's rows (each
// name with "_v2"), where no row waits.
struct OrderOnly {
  int MoverOf(int r) { return movers.MoverOf(r); }
  void Attempt(int) {}
  bool StepAside(int) { return true; }

  BatchMovers movers;
};

void BM_BatchOrder(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::vector<std::string> names = bench::EntryNamesUtf8(count);
  RenameList list;
  for (const std::string& name : names) {
    list.SetCellText(list.AppendRow(bench::ToText(name)), Column::New,
                     bench::ToText(bench::WithSuffixBeforeExtension(name, "_v2")));
  }
  LinuxFileSystem fileSystem;
  for (auto _ : state) {
    const SourceRows sources(list, nullptr);
    OrderOnly steps{BatchMovers(sources, list, fileSystem)};
    RenameOrder order(count);
    benchmark::DoNotOptimize(order.Run(steps));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ShapedSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
}

BENCHMARK(BM_BatchRenameShift)->Apply(ShapedSizes)->Arg(100000);
BENCHMARK(BM_BatchRenameSwaps)->Apply(ShapedSizes)->Arg(100000);
BENCHMARK(BM_BatchOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(100000);

}  // namespace
}  // namespace tolvane
