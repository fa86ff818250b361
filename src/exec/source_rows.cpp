#include "exec/source_rows.h"

#include <bit>
#include <cstddef>
#include <unordered_set>

#include "exec/folder_names.h"

namespace tolvane {

SourceRows::SourceRows(const RenameList& list, const FileSystem* caseKeys)
    : list_(list), caseKeys_(caseKeys) {
  const int total = list.RowCount();
  keyStarts_.reserve(static_cast<std::size_t>(total) + 1);
  keyStarts_.push_back(0);
  if (caseKeys_ != nullptr) {
    for (int r = 0; r < total; ++r) {
      caseKeys_->AppendCaseKey(list.CellText(r, Column::Original), keys_);
      keyStarts_.push_back(static_cast<std::uint32_t>(keys_.size()));
    }
  } else {
    keyStarts_.resize(static_cast<std::size_t>(total) + 1, 0);
  }
  // The names earlier batches gave: few, and none at all after a commit.
  std::unordered_set<std::string> given;
  for (int r = 0; r < total; ++r) {
    const Text& renamed = list.RenamedTo(r);
    if (renamed.empty()) continue;
    std::string key;
    if (caseKeys_ != nullptr) {
      caseKeys_->AppendCaseKey(renamed, key);
    } else {
      key = renamed;
    }
    given.insert(std::move(key));
  }
  slots_.assign(std::bit_ceil(2 * static_cast<std::size_t>(total) + 16), 0);
  const std::size_t mask = slots_.size() - 1;
  for (int r = 0; r < total; ++r) {
    if (!list.RenamedTo(r).empty()) continue;
    const std::string_view key = KeyOf(r);
    if (!given.empty() && given.contains(std::string(key))) continue;
    for (std::size_t at = NameHash(key) & mask;; at = (at + 1) & mask) {
      std::uint32_t& slot = slots_[at];
      if (slot == 0) {
        slot = static_cast<std::uint32_t>(r) + 1;
        break;
      }
      if (KeyOf(static_cast<int>((slot & ~kShared) - 1)) == key) {
        slot |= kShared;
        break;
      }
    }
  }
}

std::string_view SourceRows::KeyOf(int row) const {
  if (caseKeys_ == nullptr) return list_.CellText(row, Column::Original);
  const auto k = static_cast<std::size_t>(row);
  return std::string_view(keys_).substr(keyStarts_[k], keyStarts_[k + 1] - keyStarts_[k]);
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

}  // namespace tolvane
