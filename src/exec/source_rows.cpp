/*
 * Indexes a batch's rows by their original names in an open-addressing hash table, then tells
 * which row must move before another can take its new name. The constructor stores one key per
 * row, passes over rows that no longer name their own entry, and fills the table. MoverOf puts a
 * new name into the same key form, probes with Find, and drops movers that would free nothing.
 */
#include "exec/source_rows.h"

#include <bit>
#include <cstddef>
#include <unordered_set>

#include "exec/folder_names.h"

namespace tolvane {

SourceRows::SourceRows(const RenameList& list, const FileSystem* caseKeys)
    : ignoresCase_(caseKeys != nullptr), counts_(static_cast<std::size_t>(list.RowCount()), 0) {
  const int total = list.RowCount();
  keys_.starts.reserve(static_cast<std::size_t>(total) + 1);
  for (int r = 0; r < total; ++r) {
    if (caseKeys != nullptr) {
      caseKeys->AppendCaseKey(list.CellText(r, Column::Original), keys_.bytes);
    } else {
      keys_.bytes += list.CellText(r, Column::Original);
    }
    keys_.starts.push_back(static_cast<std::uint32_t>(keys_.bytes.size()));
  }
  // The names earlier batches gave: few, and none at all after a commit.
  std::unordered_set<std::string> given;
  for (int r = 0; r < total; ++r) {
    const Text& renamed = list.RenamedTo(r);
    if (renamed.empty()) continue;
    std::string key;
    if (caseKeys != nullptr) {
      caseKeys->AppendCaseKey(renamed, key);
    } else {
      key = renamed;
    }
    given.insert(std::move(key));
  }
  // A power of two lets the mask stand in for a modulo, and at least half the slots stay empty, so
  // every probe loop ends. 3 rows ask for 22 slots and get 32.
  slots_.assign(std::bit_ceil(2 * static_cast<std::size_t>(total) + 16), 0);
  const std::size_t mask = slots_.size() - 1;
  for (int r = 0; r < total; ++r) {
    if (!list.RenamedTo(r).empty()) continue;
    const std::string_view key = KeyOf(r);
    if (!given.empty() && given.contains(std::string(key))) continue;
    counts_[static_cast<std::size_t>(r)] = 1;
    for (std::size_t at = NameHash(key) & mask;; at = (at + 1) & mask) {
      std::uint32_t& slot = slots_[at];
      if (slot == 0) {
        // Stored as row + 1, since 0 marks an empty slot.
        slot = static_cast<std::uint32_t>(r) + 1;
        break;
      }
      if (KeyOf(static_cast<int>((slot & ~kShared) - 1)) == key) {
        // The slot keeps the first row of the name; a third such row only sets the bit again.
        slot |= kShared;
        break;
      }
    }
  }
}

int SourceRows::Find(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = slots_[at];
    if (slot == 0) return -1;
    const int row = static_cast<int>((slot & ~kShared) - 1);
    if (KeyOf(row) == name) return (slot & kShared) != 0 ? -1 : row;
  }
}

std::string_view BatchMovers::NewKey(int r) {
  const std::string_view name = list_.CellText(r, Column::New);
  if (!sources_.IgnoresCase()) return name;
  // The view returned points into key_, so the next call overwrites it: MoverOf is done with
  // newName before it asks for the mover's key.
  key_.clear();
  fileSystem_.AppendCaseKey(name, key_);
  return key_;
}

bool BatchMovers::Sound(int r) {
  Soundness& sound = sound_[static_cast<std::size_t>(r)];
  if (sound == Soundness::Unknown) {
    const bool none = fileSystem_.CheckName(list_.CellText(r, Column::New)) == NameFault::None;
    sound = none ? Soundness::Sound : Soundness::Unsound;
  }
  return sound == Soundness::Sound;
}

int BatchMovers::MoverOf(int r) {
  if (!sources_.Counts(r)) return -1;
  const std::string_view newName = NewKey(r);
  const int mover = sources_.Find(newName, NameHash(newName));
  // mover == r when the row keeps its name, or changes only letter case where case is ignored.
  if (mover < 0 || mover == r) return -1;
  // A mover that keeps its name, or cannot take its new one, frees nothing;
  // a row that cannot take its own new name waits for nothing.
  if (NewKey(mover) == sources_.KeyOf(mover)) return -1;
  if (!Sound(mover) || !Sound(r)) return -1;
  return mover;
}

}  // namespace tolvane
