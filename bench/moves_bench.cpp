// The row moves on 100,000 rows with 50,000 selected, next to one pass that
// copies every row. A move should cost no more than about twice that pass.
// Part of tolvane_bench, whose main prints the ratios.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "copy_rows.h"
#include "list/moves.h"

namespace tolvane {
namespace {

constexpr int kRowCount = 100000;

enum class Selection {
  kEveryOther,      // every second row, leaving the end the move heads for free
  kContiguousHalf,  // rows 25,000 to 74,999
};

// Names long enough to live on the heap, as real file names do, and a
// Result in every row so that the Result rules have work to do; the "成功"
// rows were renamed by the batch, so their given names move too.
struct SelectedList {
  RenameList list;
  std::vector<int> selected;
};

SelectedList MakeList(Selection selection, bool towards_top) {
  RenameList list;
  std::vector<int> selected_rows;
  for (int r = 0; r < kRowCount; ++r) {
    const std::string id = std::to_string(r);
    const int row = list.AppendRow("holiday_photo_2024_" + id + ".jpg");
    list.SetCellText(row, Column::New, "trip_to_the_coast_" + id + ".jpg");
    const bool renamed = r % 3 != 0;
    list.SetCellText(row, Column::Result, Text(renamed ? kResultSucceeded : kResultFailed));
    if (renamed) list.SetRenamedTo(row, Text(list.CellText(row, Column::New)));
    const bool selected = selection == Selection::kEveryOther
                              ? (r % 2 == (towards_top ? 1 : 0))
                              : (r >= kRowCount / 4 && r < kRowCount * 3 / 4);
    if (selected) selected_rows.push_back(row);
  }
  return {std::move(list), std::move(selected_rows)};
}

void BM_Move(benchmark::State& state, bool (*move)(RenameList&, std::vector<int>&),
             Selection selection, bool towards_top) {
  const SelectedList fixture = MakeList(selection, towards_top);
  RenameList list;
  std::vector<int> selected;
  for (auto _ : state) {
    state.PauseTiming();
    list = fixture.list;
    selected = fixture.selected;
    state.ResumeTiming();
    benchmark::DoNotOptimize(move(list, selected));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRowCount);
}

// Baseline: copy-assign every row into a list of the same length.
void BM_CopyRows(benchmark::State& state) {
  bench::CopyEveryRow(state, MakeList(Selection::kEveryOther, true).list);
}

BENCHMARK(BM_CopyRows)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_Move, MoveToTop_EveryOther, &MoveToTop, Selection::kEveryOther, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveToTop_ContiguousHalf, &MoveToTop, Selection::kContiguousHalf, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveToBottom_EveryOther, &MoveToBottom, Selection::kEveryOther, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveToBottom_ContiguousHalf, &MoveToBottom, Selection::kContiguousHalf,
                  false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveUp_EveryOther, &MoveUp, Selection::kEveryOther, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveUp_ContiguousHalf, &MoveUp, Selection::kContiguousHalf, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveDown_EveryOther, &MoveDown, Selection::kEveryOther, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Move, MoveDown_ContiguousHalf, &MoveDown, Selection::kContiguousHalf, false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane
