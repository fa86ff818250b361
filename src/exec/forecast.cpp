#include "exec/forecast.h"

#include <algorithm>
#include <cstddef>

namespace tolvane {
namespace detail {

// The folder's names and the batch's new names in one open-addressing
// index, copied from the folder's for every forecast. A name's state is
// kept apart, by id: folder names are 1..Count(), row r's NewName is
// Count() + 1 + r.
class NameTable {
 public:
  static constexpr std::int32_t kPresent = -1;  // in the folder before the batch
  static constexpr std::int32_t kAbsent = -2;   // moved away, or never there
  // Any other state >= 0: present, taken by that row.

  NameTable(const FolderNames& folder, const RenameList& list)
      : folder_(folder),
        list_(list),
        slots_(folder.IndexWithRoomFor(static_cast<std::size_t>(list.RowCount()))),
        mask_(slots_.size() - 1),
        states_(folder.Count() + static_cast<std::size_t>(list.RowCount()) + 1, kAbsent) {
    std::fill_n(states_.begin() + 1, folder.Count(), kPresent);
  }

  // The id of name, 0 when the table has never held it.
  [[nodiscard]] std::uint32_t Find(std::string_view name, std::uint64_t hash) const {
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const std::uint64_t slot = slots_[at];
      if (slot == 0) return 0;
      if (FolderNames::TagMatches(slot, hash) && NameOf(FolderNames::IdOf(slot)) == name) {
        return FolderNames::IdOf(slot);
      }
    }
  }

  [[nodiscard]] std::int32_t StateOf(std::uint32_t id) const { return states_[id]; }
  void SetState(std::uint32_t id, std::int32_t state) { states_[id] = state; }

  // Enters row's NewName, which Find did not know; returns its id.
  std::uint32_t Add(int row, std::uint64_t hash) {
    const auto id = static_cast<std::uint32_t>(folder_.Count() + 1 + static_cast<std::size_t>(row));
    std::size_t at = hash & mask_;
    while (slots_[at] != 0) at = (at + 1) & mask_;
    slots_[at] = FolderNames::SlotOf(hash, id);
    return id;
  }

  // Starts fetching the slot where a lookup of hash begins.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

 private:
  [[nodiscard]] std::string_view NameOf(std::uint32_t id) const {
    if (id <= folder_.Count()) return folder_.Name(id - 1);
    return list_.CellText(static_cast<int>(id - folder_.Count() - 1), New);
  }

  const FolderNames& folder_;
  const RenameList& list_;
  std::vector<std::uint64_t> slots_;
  std::size_t mask_;
  std::vector<std::int32_t> states_;
};

// How far ahead of the row being forecast its index slots are fetched: the
// lookups of 100,000 rows land all over a table bigger than the caches.
constexpr int kPrefetchDistance = 8;

}  // namespace detail

std::vector<RowForecast> ForecastBatch(const RenameList& list, const FolderNames& folder,
                                       FileSystem& fileSystem) {
  const int total = list.RowCount();
  std::vector<RowForecast> forecasts(static_cast<std::size_t>(total));
  // Rows that need a lookup, with their names' hashes.
  struct Lookup {
    int row;
    std::uint64_t oldHash;
    std::uint64_t newHash;
  };
  std::vector<Lookup> lookups;
  lookups.reserve(static_cast<std::size_t>(total));
  for (int r = 0; r < total; ++r) {
    RowForecast& out = forecasts[static_cast<std::size_t>(r)];
    if (!list.RenamedTo(r).empty()) {
      out.forecast = Forecast::AlreadyRenamed;
      continue;
    }
    const std::string_view newName = list.CellText(r, New);
    const NameFault fault = fileSystem.CheckName(newName);
    if (fault != NameFault::None) {
      out.forecast = fault == NameFault::TooLong ? Forecast::NameTooLong : Forecast::InvalidName;
      continue;
    }
    lookups.push_back({r, NameHash(list.CellText(r, Original)), NameHash(newName)});
  }
  if (lookups.empty()) return forecasts;

  detail::NameTable table(folder, list);
  using State = std::int32_t;
  for (std::size_t k = 0; k < lookups.size(); ++k) {
    if (k + detail::kPrefetchDistance < lookups.size()) {
      const Lookup& ahead = lookups[k + detail::kPrefetchDistance];
      table.Prefetch(ahead.oldHash);
      table.Prefetch(ahead.newHash);
    }
    const auto [r, oldHash, newHash] = lookups[k];
    RowForecast& out = forecasts[static_cast<std::size_t>(r)];
    const std::string_view oldName = list.CellText(r, Original);
    const std::string_view newName = list.CellText(r, New);
    const std::uint32_t oldId = table.Find(oldName, oldHash);
    if (oldId == 0 || table.StateOf(oldId) == detail::NameTable::kAbsent) {
      out.forecast = Forecast::SourceMissing;
      continue;
    }
    if (oldName == newName) continue;
    std::uint32_t newId = table.Find(newName, newHash);
    const State target = newId == 0 ? detail::NameTable::kAbsent : table.StateOf(newId);
    if (target == detail::NameTable::kPresent) {
      out.forecast = Forecast::TargetExists;
    } else if (target >= 0) {
      out = {Forecast::TakenByEarlierRow, target};
    } else {
      if (newId == 0) newId = table.Add(r, newHash);
      table.SetState(oldId, detail::NameTable::kAbsent);
      table.SetState(newId, r);
    }
  }
  return forecasts;
}

bool ForecastLooksUpNames(const RenameList& list) {
  for (int r = 0; r < list.RowCount(); ++r) {
    if (!list.CellText(r, New).empty() && list.RenamedTo(r).empty()) return true;
  }
  return false;
}

int FailingCount(const std::vector<RowForecast>& forecasts) {
  return static_cast<int>(std::count_if(forecasts.begin(), forecasts.end(),
                                        [](const RowForecast& f) { return f.Fails(); }));
}

}  // namespace tolvane
