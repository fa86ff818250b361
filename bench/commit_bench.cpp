// CommitSucceededRows after a batch over the 100,000 listed rows (nine rows
// in ten "成功"), next to one pass that copies every row of the same list.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench_folder.h"
#include "copy_rows.h"
#include "rules/insert_rule.h"

namespace tolvane::bench {
namespace {

constexpr int kRowCount = 100000;

RenameList AfterBatch() {
  RenameList list = ListedRows(kRowCount);
  const InsertSettings settings{
      .modeChecked = true, .text = "_v2", .positionText = "0", .append = true};
  InsertPreviewPass(settings, ListingKind::Files, list);
  for (int r = 0; r < list.RowCount(); ++r) {
    const bool renamed = r % 10 != 9;
    list.SetCellText(r, Column::Result, Text(renamed ? kResultSucceeded : kResultFailed));
    if (renamed) list.SetRenamedTo(r, Text(list.CellText(r, Column::New)));
  }
  return list;
}

void BM_CommitSucceededRows(benchmark::State& state) {
  const RenameList fixture = AfterBatch();
  RenameList list;
  for (auto _ : state) {
    state.PauseTiming();
    list = fixture;
    state.ResumeTiming();
    CommitSucceededRows(list);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRowCount);
}

// Baseline: copy-assign every row of the same list into a list of its length.
void BM_CopyCommitRows(benchmark::State& state) { CopyEveryRow(state, AfterBatch()); }

BENCHMARK(BM_CommitSucceededRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyCommitRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvane::bench
