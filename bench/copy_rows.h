#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "list/rename_list.h"

namespace tolvane::bench {

// The baseline of the passes over every row: copy-assign each row of
// fixture into a list of the same length, once per iteration.
inline void CopyEveryRow(benchmark::State& state, const RenameList& fixture) {
  const std::vector<RenameRow>& from = fixture.Rows();
  std::vector<RenameRow> to = from;
  for (auto _ : state) {
    for (std::size_t r = 0; r < from.size(); ++r) to[r] = from[r];
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.Rows().size()));
}

}  // namespace tolvane::bench
