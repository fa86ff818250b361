// A keystroke's whole work at 100,000 rows: the preview pass and then the
// forecast of which rows would fail, over the names of the real folder, as
// the window does it after its first keystroke.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_folder.h"
#include "bench_passes.h"
#include "exec/forecast.h"
#include "platform/linux/file_system.h"

namespace tolvane::bench {
namespace {

constexpr int kRowCount = 100000;

// The folder's names, or their case keys as a folder that ignores letter
// case (NTFS, case folding) holds them.
FolderNames NamesOfListingFolder(LinuxFileSystem& fileSystem, bool ignoringCase) {
  NameBlock names = fileSystem.ReadNames(ToText(ListingFolder(kRowCount).string()) + "/");
  if (!ignoringCase) return FolderNames(std::move(names));
  return FolderNames(CaseKeysOf(names, fileSystem), true);
}

void BM_PassWithForecast(benchmark::State& state, PassOutcome (*pass)(RenameList&),
                         bool ignoringCase) {
  LinuxFileSystem fileSystem;
  FolderNames folder = NamesOfListingFolder(fileSystem, ignoringCase);
  RenameList list = ListedRows(kRowCount);
  pass(list);
  if (FailingCount(ForecastBatch(list, &folder, fileSystem)) != 0) {
    state.SkipWithError("the forecast expects failures where none are");
    return;
  }
  // The window keeps what the forecast found of the OriginalNames from one
  // keystroke to the next.
  const ForecastBasis basis(list, &folder, fileSystem);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pass(list));
    benchmark::DoNotOptimize(ForecastBatch(list, &folder, basis, fileSystem));
  }
  state.SetItemsProcessed(state.iterations() * kRowCount);
}

BENCHMARK_CAPTURE(BM_PassWithForecast, Insert, &InsertPass, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PassWithForecast, Sequence, &SequencePass, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PassWithForecast, InsertIgnoringCase, &InsertPass, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tolvane::bench
