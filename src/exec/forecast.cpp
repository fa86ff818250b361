#include "exec/forecast.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tolvane {
namespace {

// The names a forecast compares where the folder tells them apart byte for
// byte: the cells themselves.
class CellNames {
 public:
  static constexpr bool kIgnoresCase = false;
  explicit CellNames(const RenameList& list) : list_(list) {}
  [[nodiscard]] std::string_view Original(int r) const {
    return list_.CellText(r, Column::Original);
  }
  [[nodiscard]] std::string_view New(int r) const { return list_.CellText(r, Column::New); }
  [[nodiscard]] std::string_view Given(int r) const { return list_.RenamedTo(r); }

 private:
  const RenameList& list_;
};

// Where the folder ignores letter case: each row's names as case keys,
// made once per forecast, so a lookup compares keys as the folder's index
// holds them.
class CaseKeys {
 public:
  static constexpr bool kIgnoresCase = true;
  CaseKeys(const RenameList& list, const FileSystem& fileSystem) {
    std::size_t bytes = 0;
    for (int r = 0; r < list.RowCount(); ++r) {
      bytes += list.CellText(r, Column::Original).size() + list.CellText(r, Column::New).size() +
               list.RenamedTo(r).size();
    }
    keys_.bytes.reserve(bytes);
    keys_.starts.reserve(3 * static_cast<std::size_t>(list.RowCount()) + 1);
    for (int r = 0; r < list.RowCount(); ++r) {
      const std::array<std::string_view, 3> names = {
          list.CellText(r, Column::Original), list.CellText(r, Column::New), list.RenamedTo(r)};
      for (const std::string_view name : names) {
        fileSystem.AppendCaseKey(name, keys_.bytes);
        keys_.starts.push_back(static_cast<std::uint32_t>(keys_.bytes.size()));
      }
    }
  }
  [[nodiscard]] std::string_view Original(int r) const { return Key(r, 0); }
  [[nodiscard]] std::string_view New(int r) const { return Key(r, 1); }
  [[nodiscard]] std::string_view Given(int r) const { return Key(r, 2); }

 private:
  [[nodiscard]] std::string_view Key(int r, std::size_t which) const {
    return keys_.Name(3 * static_cast<std::size_t>(r) + which);
  }
  NameBlock keys_;
};

// The folder's names and the batch's new names in one index: the folder's
// own, with the new names entered in an overlay for the time of one
// forecast. A name's state is kept apart, by id: folder names are
// 1..Count(), row r's NewName is Count() + 1 + r.
template <typename Names>
class NameTable {
 public:
  static constexpr std::int32_t kPresent = -1;  // in the folder before the batch
  static constexpr std::int32_t kAbsent = -2;   // moved away, or never there
  // In the folder, but as the entry an earlier batch gave that name to.
  static constexpr std::int32_t kGivenBefore = -3;
  // Any other state >= 0: present, taken by that row.

  NameTable(FolderNames& folder, const RenameList& list, const Names& names)
      : folderCount_(folder.Count()),
        names_(names),
        overlay_(folder, static_cast<std::size_t>(list.RowCount())),
        states_(folder.Count() + static_cast<std::size_t>(list.RowCount()) + 1, kAbsent) {
    std::fill_n(states_.begin() + 1, folder.Count(), kPresent);
  }

  // The id of name, 0 when the table has never held it.
  [[nodiscard]] std::uint32_t Find(std::string_view name, std::uint64_t hash) const {
    return overlay_.Find(name, hash, [this](std::uint32_t id) {
      return names_.New(static_cast<int>(id - folderCount_ - 1));
    });
  }

  [[nodiscard]] std::int32_t StateOf(std::uint32_t id) const { return states_[id]; }
  void SetState(std::uint32_t id, std::int32_t state) { states_[id] = state; }

  // Enters row's NewName, which Find did not know; returns its id.
  std::uint32_t Add(int row, std::uint64_t hash) {
    const auto id = static_cast<std::uint32_t>(folderCount_ + 1 + static_cast<std::size_t>(row));
    overlay_.Add(hash, id);
    return id;
  }

  void Prefetch(std::uint64_t hash) const { overlay_.Prefetch(hash); }
  void PrefetchFolderName(std::uint64_t hash) const { overlay_.PrefetchFolderName(hash); }

 private:
  std::size_t folderCount_;
  const Names& names_;
  FolderNames::Overlay overlay_;
  std::vector<std::int32_t> states_;
};

// How far ahead of the row being forecast its index slots are fetched, and
// then the folder's name its OriginalName matches: the lookups of 100,000
// rows land all over a table and names bigger than the caches.
constexpr int kSlotDistance = 16;
constexpr int kNameDistance = 8;

// A row's verdict where it needs no names; true when it does.
bool JudgeRowAlone(const RenameList& list, int r, FileSystem& fileSystem, RowForecast& out) {
  if (!list.RenamedTo(r).empty()) {
    out.verdict = ForecastVerdict::AlreadyRenamed;
    return false;
  }
  const NameFault fault = fileSystem.CheckName(list.CellText(r, Column::New));
  if (fault == NameFault::None) return true;
  out.verdict =
      fault == NameFault::TooLong ? ForecastVerdict::NameTooLong : ForecastVerdict::InvalidName;
  return false;
}

// The rows that need names looked up, with names as Names gives them;
// judgeAlone(r) judges row r where it needs none and tells whether it does.
template <typename Names, typename JudgeAlone>
void ForecastLookups(const RenameList& list, FolderNames& folder, const Names& names,
                     const JudgeAlone& judgeAlone, std::vector<RowForecast>& forecasts) {
  const int total = list.RowCount();
  using Table = NameTable<Names>;
  Table table(folder, list, names);
  // Rows a few ahead are judged on their own first; those that need a
  // lookup have their names hashed and their slots fetched meanwhile.
  struct Ahead {
    bool looksUp;
    std::uint64_t oldHash;
    std::uint64_t newHash;
  };
  std::array<Ahead, 2 * kSlotDistance> ahead{};
  const auto judgeAhead = [&](int r) {
    Ahead& next = ahead[static_cast<std::size_t>(r) % ahead.size()];
    next.looksUp = judgeAlone(r);
    if (!next.looksUp) return;
    next.oldHash = NameHash(names.Original(r));
    next.newHash = NameHash(names.New(r));
    table.Prefetch(next.oldHash);
    table.Prefetch(next.newHash);
  };
  const auto at = [&](int r) -> const Ahead& {
    return ahead[static_cast<std::size_t>(r) % ahead.size()];
  };
  for (int r = 0; r < total && r < kSlotDistance; ++r) judgeAhead(r);
  for (int r = 0; r < total && r < kNameDistance; ++r) {
    if (at(r).looksUp) table.PrefetchFolderName(at(r).oldHash);
  }

  // The names earlier batches gave are those rows' entries, whichever row
  // now names them as its OriginalName.
  for (int r = 0; r < total; ++r) {
    if (list.RenamedTo(r).empty()) continue;
    const std::string_view given = names.Given(r);
    const std::uint32_t id = table.Find(given, NameHash(given));
    if (id != 0 && table.StateOf(id) == Table::kPresent) table.SetState(id, Table::kGivenBefore);
  }

  using State = std::int32_t;
  for (int r = 0; r < total; ++r) {
    if (r + kSlotDistance < total) judgeAhead(r + kSlotDistance);
    if (r + kNameDistance < total && at(r + kNameDistance).looksUp) {
      table.PrefetchFolderName(at(r + kNameDistance).oldHash);
    }
    const Ahead& row = at(r);
    if (!row.looksUp) continue;
    RowForecast& out = forecasts[static_cast<std::size_t>(r)];
    const std::string_view oldName = names.Original(r);
    const std::string_view newName = names.New(r);
    const std::uint32_t oldId = table.Find(oldName, row.oldHash);
    // A name an earlier row or batch gave is that row's entry, not this row's.
    if (oldId == 0 || table.StateOf(oldId) != Table::kPresent) {
      out.verdict = ForecastVerdict::SourceMissing;
      continue;
    }
    if (oldName == newName) {
      // The entry's own name in another letter case: renamed in place, and
      // the name is now one this batch gave.
      if (Names::kIgnoresCase &&
          list.CellText(r, Column::Original) != list.CellText(r, Column::New)) {
        table.SetState(oldId, r);
      }
      continue;
    }
    std::uint32_t newId = table.Find(newName, row.newHash);
    const State target = newId == 0 ? Table::kAbsent : table.StateOf(newId);
    if (target == Table::kPresent || target == Table::kGivenBefore) {
      out.verdict = ForecastVerdict::TargetExists;
    } else if (target >= 0) {
      out = {ForecastVerdict::TakenByEarlierRow, target};
    } else {
      if (newId == 0) newId = table.Add(r, row.newHash);
      table.SetState(oldId, Table::kAbsent);
      table.SetState(newId, r);
    }
  }
}

}  // namespace

std::vector<RowForecast> ForecastAlone(const RenameList& list, FileSystem& fileSystem) {
  std::vector<RowForecast> forecasts(static_cast<std::size_t>(list.RowCount()));
  for (int r = 0; r < list.RowCount(); ++r) {
    static_cast<void>(JudgeRowAlone(list, r, fileSystem, forecasts[static_cast<std::size_t>(r)]));
  }
  return forecasts;
}

std::vector<RowForecast> ForecastBatch(const RenameList& list, FolderNames* folder,
                                       FileSystem& fileSystem) {
  const int total = list.RowCount();
  std::vector<RowForecast> forecasts(static_cast<std::size_t>(total));
  const auto judgeAlone = [&](int r) {
    return JudgeRowAlone(list, r, fileSystem, forecasts[static_cast<std::size_t>(r)]);
  };
  if (!ForecastLooksUpNames(list)) {
    for (int r = 0; r < total; ++r) static_cast<void>(judgeAlone(r));
    return forecasts;
  }

  FolderNames empty;  // no names read: every OriginalName is missing
  FolderNames& names = folder != nullptr ? *folder : empty;
  if (names.IgnoresCase()) {
    ForecastLookups(list, names, CaseKeys(list, fileSystem), judgeAlone, forecasts);
  } else {
    ForecastLookups(list, names, CellNames(list), judgeAlone, forecasts);
  }
  return forecasts;
}

bool ForecastLooksUpNames(const RenameList& list) {
  for (int r = 0; r < list.RowCount(); ++r) {
    if (!list.CellText(r, Column::New).empty() && list.RenamedTo(r).empty()) return true;
  }
  return false;
}

int FailingCount(const std::vector<RowForecast>& forecasts) {
  return static_cast<int>(
      std::count_if(forecasts.begin(), forecasts.end(),
                    [](const RowForecast& f) { return f.Fails() && !f.Done(); }));
}

}  // namespace tolvane
