#include "exec/forecast.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "exec/rename_order.h"

namespace tolvane {
namespace {

// The new names a forecast looks up where the folder tells names apart
// byte for byte: the NewName cells themselves.
class NewCells {
 public:
  static constexpr bool kIgnoresCase = false;
  explicit NewCells(const RenameList& list) : rows_(list.Rows()) {}
  [[nodiscard]] std::string_view New(int r) const {
    return rows_[static_cast<std::size_t>(r)][Column::New];
  }

 private:
  const std::vector<RenameRow>& rows_;
};

// Where the folder ignores letter case: each row's NewName as a case key,
// made once per forecast, so a lookup compares keys as the folder's index
// holds them.
class NewCaseKeys {
 public:
  static constexpr bool kIgnoresCase = true;
  NewCaseKeys(const RenameList& list, const FileSystem& fileSystem) {
    std::size_t bytes = 0;
    for (const RenameRow& row : list.Rows()) bytes += row[Column::New].size();
    keys_.bytes.reserve(bytes);
    keys_.starts.reserve(list.Rows().size() + 1);
    for (const RenameRow& row : list.Rows()) {
      fileSystem.AppendCaseKey(row[Column::New], keys_.bytes);
      keys_.starts.push_back(static_cast<std::uint32_t>(keys_.bytes.size()));
    }
  }
  [[nodiscard]] std::string_view New(int r) const {
    return keys_.Name(static_cast<std::size_t>(r));
  }

 private:
  NameBlock keys_;
};

// The folder's names and the batch's new names in one index: the folder's
// own, with the new names entered in an overlay for the time of one
// forecast. A name's state is kept apart, by id: folder names are
// 1..Count(), row r's NewName is Count() + 1 + r.
template <typename NewNames>
class NameTable {
 public:
  static constexpr std::int32_t kPresent = -1;  // in the folder before the batch
  static constexpr std::int32_t kAbsent = -2;   // moved away, or never there
  // In the folder, but as the entry an earlier batch gave that name to.
  static constexpr std::int32_t kGivenBefore = -3;
  // In the folder, and one of the program's own files: never moved.
  static constexpr std::int32_t kProgramFile = -4;
  // In the folder, a folder the batch refuses to rename: never moved.
  static constexpr std::int32_t kFolderStays = -5;
  // Any other state >= 0: present, taken by that row.

  NameTable(FolderNames& folder, const RenameList& list, const NewNames& names)
      : folderCount_(folder.Count()),
        names_(names),
        overlay_(folder, static_cast<std::size_t>(list.RowCount())),
        states_(folder.Count() + static_cast<std::size_t>(list.RowCount()) + 1, kAbsent) {
    std::fill_n(states_.begin() + 1, folder.Count(), kPresent);
  }

  // Where a new name is: its id, 0 when the table has never held it.
  [[nodiscard]] FolderNames::Overlay::Place Find(std::string_view name, std::uint64_t hash) const {
    return overlay_.Find(name, hash, [this](std::uint32_t id) {
      return names_.New(static_cast<int>(id - folderCount_ - 1));
    });
  }

  [[nodiscard]] std::int32_t StateOf(std::uint32_t id) const { return states_[id]; }
  void SetState(std::uint32_t id, std::int32_t state) { states_[id] = state; }

  // Enters row's NewName where Find did not find it; returns its id.
  std::uint32_t Add(int row, const FolderNames::Overlay::Place& place, std::uint64_t hash) {
    const auto id = static_cast<std::uint32_t>(folderCount_ + 1 + static_cast<std::size_t>(row));
    overlay_.Add(place, hash, id);
    return id;
  }

  void Prefetch(std::uint64_t hash) const { overlay_.Prefetch(hash); }
  void PrefetchState(std::uint32_t id) const { __builtin_prefetch(&states_[id]); }

 private:
  std::size_t folderCount_;
  const NewNames& names_;
  FolderNames::Overlay overlay_;
  std::vector<std::int32_t> states_;
};

// A row's verdict where it needs no names; true when it does.
bool JudgeRowAlone(const RenameList& list, int r, FileSystem& fileSystem, RowForecast& out) {
  if (!list.RenamedTo(r).empty()) {
    out.verdict = ForecastVerdict::AlreadyRenamed;
    return false;
  }
  const std::string_view newName = list.Rows()[static_cast<std::size_t>(r)][Column::New];
  if (newName.empty()) {
    out.verdict = ForecastVerdict::NoNewName;
    return false;
  }
  const NameFault fault = fileSystem.CheckName(newName);
  if (fault == NameFault::None) return true;
  out.verdict =
      fault == NameFault::TooLong ? ForecastVerdict::NameTooLong : ForecastVerdict::InvalidName;
  return false;
}

// How far ahead of the row being forecast a row is judged on its own (its
// new name hashed), its new name's slot and its entry's state are fetched,
// and then, where case is ignored, the folder's key of its OriginalName:
// the lookups of 100,000 rows land all over a table and names bigger than
// the caches, and the judging of the rows ahead fills the wait.
constexpr std::size_t kJudgeDistance = 32;
constexpr std::size_t kSlotDistance = 16;
constexpr std::size_t kNameDistance = 8;

// The batch's steps on paper, taken in the order the batch takes them
// (RenameOrder): each rename looks its names up in the table instead of
// the disk, and a step aside only marks the old name free.
template <typename NewNames, typename JudgeAlone>
class PaperSteps {
 public:
  using Table = NameTable<NewNames>;

  PaperSteps(const RenameList& list, FolderNames& folder, const ForecastBasis& basis,
             const NewNames& names, const JudgeAlone& judgeAlone, Table& table,
             std::vector<RowForecast>& forecasts)
      : list_(list),
        folder_(folder),
        basis_(basis),
        names_(names),
        judgeAlone_(judgeAlone),
        table_(table),
        forecasts_(forecasts),
        hashes_(forecasts.size(), 0),
        judged_(forecasts.size(), Judgement::Unknown) {
    for (std::size_t r = 0; r < judged_.size() && r < kJudgeDistance; ++r) Judge(r);
  }

  // As BatchMovers::MoverOf, through the one lookup of the new name that
  // the rename on paper then uses as well.
  [[nodiscard]] int MoverOf(int r) {
    Prefetch(static_cast<std::size_t>(r));
    if (!Sound(r) || !basis_.Sources().Counts(r)) return -1;
    const std::uint64_t hash = hashes_[static_cast<std::size_t>(r)];
    found_ = {r, adds_, table_.Find(names_.New(r), hash)};
    const std::uint32_t id = found_.place.id;
    int mover = -1;
    if (id != 0 && id <= folder_.Count()) {
      mover = basis_.MoverOfId(id);
    } else if (basis_.HasAbsentSources()) {
      mover = basis_.Sources().Find(names_.New(r), hash);
    }
    if (mover < 0 || mover == r || !Sound(mover)) return -1;
    if (names_.New(mover) == basis_.Sources().KeyOf(mover)) return -1;
    return mover;
  }

  [[nodiscard]] bool StepAside(int r) {
    const std::uint32_t oldId = basis_.OriginalId(r);
    if (oldId == 0 || table_.StateOf(oldId) != Table::kPresent) return false;
    table_.SetState(oldId, Table::kAbsent);
    aside_ = r;
    return true;
  }

  void Attempt(int r) {
    if (!Sound(r)) return;  // judged on its own
    RowForecast& out = forecasts_[static_cast<std::size_t>(r)];
    const std::uint32_t oldId = basis_.OriginalId(r);
    if (r == aside_) {
      aside_ = -1;
      if (Take(r, out)) return;
      // Back to its own name if that is free still; else it stays aside.
      if (table_.StateOf(oldId) == Table::kAbsent) table_.SetState(oldId, Table::kPresent);
      return;
    }
    // No entry of that name, or one an earlier row or batch gave: that
    // row's entry, not this row's.
    const std::int32_t source = table_.StateOf(oldId);
    if (oldId == 0 || source != Table::kPresent) {
      out.verdict = oldId == 0                        ? ForecastVerdict::SourceMissing
                    : source == Table::kProgramFile ? ForecastVerdict::ProgramFile
                    : source == Table::kFolderStays ? ForecastVerdict::FolderEmptied
                                                    : ForecastVerdict::SourceMissing;
      return;
    }
    const std::string_view newName = names_.New(r);
    const RenameRow& cells = list_.Rows()[static_cast<std::size_t>(r)];
    const std::string_view oldName =
        NewNames::kIgnoresCase ? folder_.Name(oldId - 1) : cells[Column::Original].View();
    if (oldName == newName) {
      // The entry's own name in another letter case: renamed in place, and
      // the name is now one this batch gave.
      if (NewNames::kIgnoresCase && cells[Column::Original].View() != cells[Column::New].View()) {
        table_.SetState(oldId, r);
      }
      return;
    }
    if (Take(r, out)) table_.SetState(oldId, Table::kAbsent);
  }

 private:
  enum class Judgement : std::uint8_t { Unknown, Sound, Alone };

  // Judges row r on its own, once: rows a little ahead of the one being
  // forecast, so their lookups can be fetched meanwhile, or a mover below.
  void Judge(std::size_t r) {
    if (judged_[r] != Judgement::Unknown) return;
    const bool sound = judgeAlone_(static_cast<int>(r));
    judged_[r] = sound ? Judgement::Sound : Judgement::Alone;
    if (sound) hashes_[r] = NameHash(names_.New(static_cast<int>(r)));
  }

  // Row r needs its names looked up: its new name is sound and no earlier
  // batch renamed it.
  [[nodiscard]] bool Sound(int r) {
    Judge(static_cast<std::size_t>(r));
    return judged_[static_cast<std::size_t>(r)] == Judgement::Sound;
  }
  [[nodiscard]] bool SoundAhead(std::size_t r) const {
    return r < judged_.size() && judged_[r] == Judgement::Sound;
  }

  // What the rows a little ahead of r will read: their new name's slot,
  // their entry's state and, where case is ignored, the folder's key of
  // their OriginalName.
  void Prefetch(std::size_t r) {
    if (r + kJudgeDistance < judged_.size()) Judge(r + kJudgeDistance);
    const std::size_t ahead = r + kSlotDistance;
    if (SoundAhead(ahead)) {
      table_.Prefetch(hashes_[ahead]);
      const std::uint32_t oldId = basis_.OriginalId(static_cast<int>(ahead));
      if (oldId != 0) table_.PrefetchState(oldId);
    }
    if constexpr (NewNames::kIgnoresCase) {
      const std::size_t near = r + kNameDistance;
      if (SoundAhead(near)) {
        const std::uint32_t oldId = basis_.OriginalId(static_cast<int>(near));
        if (oldId != 0) __builtin_prefetch(folder_.Name(oldId - 1).data());
      }
    }
  }

  // Row r's entry takes its new name if that is free; else out says why not.
  bool Take(int r, RowForecast& out) {
    const std::uint64_t hash = hashes_[static_cast<std::size_t>(r)];
    // Where MoverOf looked it up, unless a name has entered since.
    const FolderNames::Overlay::Place place =
        found_.row == r && found_.adds == adds_ ? found_.place : table_.Find(names_.New(r), hash);
    std::uint32_t newId = place.id;
    const std::int32_t target = newId == 0 ? Table::kAbsent : table_.StateOf(newId);
    if (target == Table::kPresent || target == Table::kGivenBefore ||
        target == Table::kProgramFile || target == Table::kFolderStays) {
      out.verdict = ForecastVerdict::TargetExists;
      return false;
    }
    if (target >= 0) {
      out = {ForecastVerdict::TakenByEarlierRow, target};
      return false;
    }
    if (newId == 0) {
      newId = table_.Add(r, place, hash);
      ++adds_;
    }
    table_.SetState(newId, r);
    return true;
  }

  // The latest lookup of a row's new name.
  struct Found {
    int row = -1;
    std::uint64_t adds = 0;  // names entered before it
    FolderNames::Overlay::Place place;
  };

  const RenameList& list_;
  FolderNames& folder_;
  const ForecastBasis& basis_;
  const NewNames& names_;
  const JudgeAlone& judgeAlone_;
  Table& table_;
  std::vector<RowForecast>& forecasts_;
  std::vector<std::uint64_t> hashes_;  // of each sound row's new name
  std::vector<Judgement> judged_;
  int aside_ = -1;
  std::uint64_t adds_ = 0;  // names entered in the table so far
  Found found_;
};

// The rows that need names looked up, their new names as NewNames gives
// them and their OriginalNames as basis found them; judgeAlone(r) judges
// row r where it needs no names and tells whether it does.
template <typename NewNames, typename JudgeAlone>
void ForecastLookups(const RenameList& list, FolderNames& folder, const ForecastBasis& basis,
                     const NewNames& names, const JudgeAlone& judgeAlone,
                     std::vector<RowForecast>& forecasts) {
  const int total = list.RowCount();
  using Table = NameTable<NewNames>;
  Table table(folder, list, names);
  // The names earlier batches gave are those rows' entries, whichever row
  // now names them as its OriginalName.
  for (const std::uint32_t id : basis.GivenIds()) {
    if (table.StateOf(id) == Table::kPresent) table.SetState(id, Table::kGivenBefore);
  }
  // After them, as the batch asks whether a name was given before it asks
  // whether the entry is the program's.
  for (const std::uint32_t id : basis.ProgramIds()) {
    if (table.StateOf(id) == Table::kPresent) table.SetState(id, Table::kProgramFile);
  }
  // Then, as the file system refuses the rename itself.
  if (basis.FoldersStay()) {
    for (int r = 0; r < total; ++r) {
      const std::uint32_t id = basis.OriginalId(r);
      if (id != 0 && table.StateOf(id) == Table::kPresent) table.SetState(id, Table::kFolderStays);
    }
  }
  PaperSteps<NewNames, JudgeAlone> steps(list, folder, basis, names, judgeAlone, table, forecasts);
  RenameOrder order(total);
  static_cast<void>(order.Run(steps));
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
  if (!ForecastLooksUpNames(list)) return ForecastAlone(list, fileSystem);
  return ForecastBatch(list, folder, ForecastBasis(list, folder, fileSystem), fileSystem);
}

ForecastBasis::ForecastBasis(const RenameList& list, const FolderNames* folder,
                             const FileSystem& fileSystem, ProgramFiles* programFiles,
                             const Text& directory, bool foldersStay)
    : originalIds_(static_cast<std::size_t>(list.RowCount()), 0),
      sources_(list, folder != nullptr && folder->IgnoresCase() ? &fileSystem : nullptr),
      foldersStay_(foldersStay) {
  if (folder == nullptr || folder->Count() == 0) {
    for (int r = 0; r < list.RowCount(); ++r) absentSources_ = absentSources_ || sources_.Counts(r);
    return;
  }
  folderCount_ = folder->Count();
  std::string key;
  const auto idOf = [&](std::string_view name) {
    if (folder->IgnoresCase()) {
      key.clear();
      fileSystem.AppendCaseKey(name, key);
      name = key;
    }
    return folder->Find(name, NameHash(name));
  };
  for (int r = 0; r < list.RowCount(); ++r) {
    originalIds_[static_cast<std::size_t>(r)] = idOf(list.CellText(r, Column::Original));
  }
  if (programFiles != nullptr) {
    for (int r = 0; r < list.RowCount(); ++r) {
      const std::uint32_t id = originalIds_[static_cast<std::size_t>(r)];
      if (id != 0 && programFiles->Holds(directory, list.CellText(r, Column::Original)))
        programIds_.push_back(id);
    }
  }
  for (int r = 0; r < list.RowCount(); ++r) {
    if (list.RenamedTo(r).empty()) continue;
    const std::uint32_t id = idOf(list.RenamedTo(r));
    if (id != 0) givenIds_.push_back(id);
  }
  // The one counting row of each folder name, as sources_ tells them.
  moverOfId_.assign(folderCount_ + 1, -1);
  for (int r = 0; r < list.RowCount(); ++r) {
    const std::uint32_t id = originalIds_[static_cast<std::size_t>(r)];
    if (!sources_.Counts(r)) continue;
    if (id == 0) {
      absentSources_ = true;
      continue;
    }
    std::int32_t& mover = moverOfId_[id];
    mover = mover == -1 ? r : kSharedName;
  }
}

std::vector<RowForecast> ForecastBatch(const RenameList& list, FolderNames* folder,
                                       const ForecastBasis& basis, FileSystem& fileSystem) {
  if (!ForecastLooksUpNames(list)) return ForecastAlone(list, fileSystem);
  FolderNames empty;  // no names read: every OriginalName is missing
  FolderNames& names = folder != nullptr ? *folder : empty;
  // A basis of other rows or another folder would name other entries.
  if (basis.RowCount() != list.RowCount() || basis.FolderCount() != names.Count()) {
    return ForecastBatch(list, folder, fileSystem);
  }
  const int total = list.RowCount();
  std::vector<RowForecast> forecasts(static_cast<std::size_t>(total));
  const auto judgeAlone = [&](int r) {
    return JudgeRowAlone(list, r, fileSystem, forecasts[static_cast<std::size_t>(r)]);
  };
  if (names.IgnoresCase()) {
    ForecastLookups(list, names, basis, NewCaseKeys(list, fileSystem), judgeAlone, forecasts);
  } else {
    ForecastLookups(list, names, basis, NewCells(list), judgeAlone, forecasts);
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
                    [](const RowForecast& f) { return f.Fails() && !f.Done() && !f.Unnamed(); }));
}

int UnnamedCount(const std::vector<RowForecast>& forecasts) {
  return static_cast<int>(std::count_if(forecasts.begin(), forecasts.end(),
                                        [](const RowForecast& f) { return f.Unnamed(); }));
}

}  // namespace tolvane
