// The four preview passes over the 100,000 rows a real listing gives, each
// next to a bare loop doing the same string work with plain std::string
// operations into a vector of its own. Before timing, both sides run once
// and must agree on every new name.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench_folder.h"
#include "bench_passes.h"

namespace tolvane::bench {
namespace {

constexpr int kRowCount = 100000;

using Names = std::vector<std::string>;

// Base name and extension, split at the last ".". A "." is never the second
// byte of a double-byte character, so the last one is always a boundary.
struct Split {
  std::string_view base;
  std::string_view extension;
};

Split SplitName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

// Bytes of the first count characters; a byte of 0x80 or above starts a
// two-byte character.
std::size_t CharacterBytes(std::string_view text, int count) {
  std::size_t at = 0;
  for (int k = 0; k < count && at < text.size(); ++k) {
    at += static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
  }
  return at;
}

bool SameIgnoringAsciiCase(std::string_view text, std::string_view lowerSought) {
  for (std::size_t k = 0; k < lowerSought.size(); ++k) {
    char byte = text[k];
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    if (byte != lowerSought[k]) return false;
  }
  return true;
}

// "photo" -> "img", case ignored, every occurrence; no occurrence gives "".
void BareReplace(const Names& names, Names& out) {
  constexpr std::string_view sought = "photo";
  constexpr std::string_view replacement = "img";
  for (std::size_t r = 0; r < names.size(); ++r) {
    const auto [base, extension] = SplitName(names[r]);
    std::string& name = out[r];
    name.clear();
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at + sought.size() <= base.size()) {
      if (SameIgnoringAsciiCase(base.substr(at), sought)) {
        name.append(base.substr(copied, at - copied)).append(replacement);
        at += sought.size();
        copied = at;
      } else {
        at += static_cast<unsigned char>(base[at]) >= 0x80 ? 2 : 1;
      }
    }
    if (copied == 0) continue;
    name.append(base.substr(copied)).append(extension);
  }
}

// "_v2" after the third character of the base name.
void BareInsert(const Names& names, Names& out) {
  for (std::size_t r = 0; r < names.size(); ++r) {
    const auto [base, extension] = SplitName(names[r]);
    const std::size_t at = CharacterBytes(base, 3);
    out[r].assign(base.substr(0, at)).append("_v2").append(base.substr(at)).append(extension);
  }
}

// Two characters removed from the first one on; a name that would be left
// empty stays as it is.
void BareDelete(const Names& names, Names& out) {
  for (std::size_t r = 0; r < names.size(); ++r) {
    const auto [base, extension] = SplitName(names[r]);
    const std::string_view rest = base.substr(CharacterBytes(base, 2));
    out[r].assign(rest.empty() ? base : rest).append(extension);
  }
}

// base + "-" + the row's number from 1, zero-filled to the width of
// 1 + rowCount, + extension.
void BareSequence(const Names& names, Names& out) {
  char digits[16];
  const auto width = static_cast<std::size_t>(
      std::to_chars(digits, digits + sizeof digits, names.size() + 1).ptr - digits);
  for (std::size_t r = 0; r < names.size(); ++r) {
    const auto [base, extension] = SplitName(names[r]);
    const auto length =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, r + 1).ptr - digits);
    std::string& name = out[r];
    name.assign(base).append(1, '-');
    if (length < width) name.append(width - length, '0');
    name.append(digits, length).append(extension);
  }
}

using Pass = PassOutcome (*)(RenameList&);
using BareLoop = void (*)(const Names&, Names&);

Names OriginalNames(const RenameList& list) {
  Names names;
  names.reserve(list.Rows().size());
  for (const RenameRow& row : list.Rows()) names.emplace_back(row[Column::Original]);
  return names;
}

// False, with the first row that differs in detail, when the two sides
// disagree on any new name.
bool SidesAgree(const RenameList& listed, Pass pass, BareLoop bare, std::string& detail) {
  RenameList list = listed;
  if (pass(list).status != PassOutcome::Status::Valid) {
    detail = "the pass refused its settings";
    return false;
  }
  const Names names = OriginalNames(listed);
  Names out(names.size());
  bare(names, out);
  for (std::size_t r = 0; r < names.size(); ++r) {
    if (list.Rows()[r][Column::New] != out[r]) {
      detail.assign("row ").append(std::to_string(r)).append(": pass \"");
      detail.append(list.Rows()[r][Column::New]).append("\", bare \"").append(out[r]).append("\"");
      return false;
    }
  }
  return true;
}

void BM_PreviewPass(benchmark::State& state, Pass pass, BareLoop bare) {
  RenameList list = ListedRows(kRowCount);
  std::string detail;
  if (!SidesAgree(list, pass, bare, detail)) {
    state.SkipWithError(detail.c_str());
    return;
  }
  pass(list);  // as after the first keystroke: every row's NewName has its storage
  for (auto _ : state) {
    benchmark::DoNotOptimize(pass(list));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRowCount);
}

void BM_BareLoop(benchmark::State& state, BareLoop bare) {
  const Names names = OriginalNames(ListedRows(kRowCount));
  Names out(names.size());
  bare(names, out);
  for (auto _ : state) {
    bare(names, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRowCount);
}

BENCHMARK_CAPTURE(BM_PreviewPass, Replace, &ReplacePass, &BareReplace)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareLoop, Replace, &BareReplace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PreviewPass, Insert, &InsertPass, &BareInsert)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareLoop, Insert, &BareInsert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PreviewPass, Delete, &DeletePass, &BareDelete)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareLoop, Delete, &BareDelete)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PreviewPass, Sequence, &SequencePass, &BareSequence)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareLoop, Sequence, &BareSequence)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tolvane::bench
