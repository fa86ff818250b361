#include "exec/forecast.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tolvane {
namespace detail {

// The folder's names and the batch's new names in one open-addressing
// index: the folder's own, borrowed, with the new names entered for the
// time of one forecast and taken out again. A name's state is kept apart,
// by id: folder names are 1..Count(), row r's NewName is Count() + 1 + r.
class NameTable {
 public:
  static constexpr std::int32_t kPresent = -1;  // in the folder before the batch
  static constexpr std::int32_t kAbsent = -2;   // moved away, or never there
  // Any other state >= 0: present, taken by that row.

  NameTable(FolderNames& folder, const RenameList& list)
      : folder_(folder),
        list_(list),
        slots_(folder.IndexWithRoomFor(static_cast<std::size_t>(list.RowCount()))),
        mask_(slots_.size() - 1),
        states_(folder.Count() + static_cast<std::size_t>(list.RowCount()) + 1, kAbsent) {
    std::fill_n(states_.begin() + 1, folder.Count(), kPresent);
  }
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  // The folder's index as it was before the forecast: every id above the
  // folder's is one of ours.
  ~NameTable() {
    for (std::uint32_t& slot : slots_) {
      if (folder_.IdOf(slot) > folder_.Count()) slot = 0;
    }
  }

  // The id of name, 0 when the table has never held it.
  [[nodiscard]] std::uint32_t Find(std::string_view name, std::uint64_t hash) const {
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) return 0;
      if (folder_.TagMatches(slot, hash) && NameOf(folder_.IdOf(slot)) == name) {
        return folder_.IdOf(slot);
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
    slots_[at] = folder_.SlotOf(hash, id);
    return id;
  }

  // Starts fetching the slot where a lookup of hash begins.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

  // Once that slot is near: starts fetching the folder's name that a lookup
  // of hash will most likely compare with. The folder's names lie in the
  // order the directory gave them, so each compare would miss the caches.
  void PrefetchFolderName(std::uint64_t hash) const {
    for (std::size_t at = hash & mask_; slots_[at] != 0; at = (at + 1) & mask_) {
      if (!folder_.TagMatches(slots_[at], hash)) continue;
      const std::uint32_t id = folder_.IdOf(slots_[at]);
      if (id <= folder_.Count()) __builtin_prefetch(folder_.Name(id - 1).data());
      return;
    }
  }

 private:
  [[nodiscard]] std::string_view NameOf(std::uint32_t id) const {
    if (id <= folder_.Count()) return folder_.Name(id - 1);
    return list_.CellText(static_cast<int>(id - folder_.Count() - 1), New);
  }

  const FolderNames& folder_;
  const RenameList& list_;
  std::vector<std::uint32_t>& slots_;
  std::size_t mask_;
  std::vector<std::int32_t> states_;
};

// How far ahead of the row being forecast its index slots are fetched, and
// then the folder's name its OriginalName matches: the lookups of 100,000
// rows land all over a table and names bigger than the caches.
constexpr int kSlotDistance = 16;
constexpr int kNameDistance = 8;

}  // namespace detail

std::vector<RowForecast> ForecastBatch(const RenameList& list, FolderNames& folder,
                                       FileSystem& fileSystem) {
  const int total = list.RowCount();
  std::vector<RowForecast> forecasts(static_cast<std::size_t>(total));
  // A row's verdict where it needs no names; true when it does.
  const auto judgeAlone = [&](int r) {
    RowForecast& out = forecasts[static_cast<std::size_t>(r)];
    if (!list.RenamedTo(r).empty()) {
      out.forecast = Forecast::AlreadyRenamed;
      return false;
    }
    const NameFault fault = fileSystem.CheckName(list.CellText(r, New));
    if (fault == NameFault::None) return true;
    out.forecast = fault == NameFault::TooLong ? Forecast::NameTooLong : Forecast::InvalidName;
    return false;
  };
  if (!ForecastLooksUpNames(list)) {
    for (int r = 0; r < total; ++r) static_cast<void>(judgeAlone(r));
    return forecasts;
  }

  detail::NameTable table(folder, list);
  // Rows a few ahead are judged on their own first; those that need a
  // lookup have their names hashed and their slots fetched meanwhile.
  struct Ahead {
    bool looksUp;
    std::uint64_t oldHash;
    std::uint64_t newHash;
  };
  std::array<Ahead, 2 * detail::kSlotDistance> ahead{};
  const auto judgeAhead = [&](int r) {
    Ahead& next = ahead[static_cast<std::size_t>(r) % ahead.size()];
    next.looksUp = judgeAlone(r);
    if (!next.looksUp) return;
    next.oldHash = NameHash(list.CellText(r, Original));
    next.newHash = NameHash(list.CellText(r, New));
    table.Prefetch(next.oldHash);
    table.Prefetch(next.newHash);
  };
  const auto at = [&](int r) -> const Ahead& {
    return ahead[static_cast<std::size_t>(r) % ahead.size()];
  };
  for (int r = 0; r < total && r < detail::kSlotDistance; ++r) judgeAhead(r);
  for (int r = 0; r < total && r < detail::kNameDistance; ++r) {
    if (at(r).looksUp) table.PrefetchFolderName(at(r).oldHash);
  }

  using State = std::int32_t;
  for (int r = 0; r < total; ++r) {
    if (r + detail::kSlotDistance < total) judgeAhead(r + detail::kSlotDistance);
    if (r + detail::kNameDistance < total && at(r + detail::kNameDistance).looksUp) {
      table.PrefetchFolderName(at(r + detail::kNameDistance).oldHash);
    }
    const Ahead& row = at(r);
    if (!row.looksUp) continue;
    RowForecast& out = forecasts[static_cast<std::size_t>(r)];
    const std::string_view oldName = list.CellText(r, Original);
    const std::string_view newName = list.CellText(r, New);
    const std::uint32_t oldId = table.Find(oldName, row.oldHash);
    if (oldId == 0 || table.StateOf(oldId) == detail::NameTable::kAbsent) {
      out.forecast = Forecast::SourceMissing;
      continue;
    }
    if (oldName == newName) continue;
    std::uint32_t newId = table.Find(newName, row.newHash);
    const State target = newId == 0 ? detail::NameTable::kAbsent : table.StateOf(newId);
    if (target == detail::NameTable::kPresent) {
      out.forecast = Forecast::TargetExists;
    } else if (target >= 0) {
      out = {Forecast::TakenByEarlierRow, target};
    } else {
      if (newId == 0) newId = table.Add(r, row.newHash);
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
