// ChooseDirectory's whole work on a real folder (enumeration, UTF-8 to
// GB18030, the name order, the filter items, the rows) against a bare
// readdir loop that only collects the names. The folder stays in the page
// cache, so both sides time the directory reads and what follows them.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_folder.h"
#include "list/listing.h"
#include "platform/linux/file_system.h"

namespace tolvane::bench {
namespace {

void BM_ChooseDirectory(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Text path = ToText(ListingFolder(count).string());
  LinuxFileSystem fileSystem;
  ListingState listing;
  RenameList list;
  for (auto _ : state) {
    ChooseDirectory(path, true, false, listing, list, fileSystem);
    benchmark::DoNotOptimize(list.Rows().data());
  }
  if (list.RowCount() != count) state.SkipWithError("the listing missed entries");
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareReaddir(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = ListingFolder(count).string();
  std::vector<std::string> names;
  for (auto _ : state) {
    names.clear();
    DIR* directory = opendir(path.c_str());
    while (const dirent* entry = readdir(directory)) {
      if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
      names.emplace_back(entry->d_name);
    }
    closedir(directory);
    benchmark::DoNotOptimize(names.data());
  }
  if (static_cast<int>(names.size()) != count) state.SkipWithError("readdir missed entries");
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ChooseDirectory)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BareReaddir)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvane::bench
