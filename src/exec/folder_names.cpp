#include "exec/folder_names.h"

#include <bit>
#include <functional>
#include <utility>

namespace tolvane {

std::uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

FolderNames::FolderNames(const std::vector<Text>& names) {
  std::size_t total = 0;
  for (const Text& name : names) total += name.size();
  bytes_.reserve(total);
  starts_.reserve(names.size() + 1);
  for (const Text& name : names) {
    bytes_ += name;
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  }
  // Room for a new name per row of a listing of this folder, where every
  // row proposes one.
  slots_ = BuildIndex(SlotsFor(2 * names.size()));
}

FolderNames::FolderNames(std::string bytes, std::vector<std::uint32_t> starts)
    : bytes_(std::move(bytes)), starts_(std::move(starts)) {
  if (starts_.empty()) starts_.push_back(0);
  slots_ = BuildIndex(SlotsFor(2 * Count()));
}

std::vector<std::uint64_t> FolderNames::IndexWithRoomFor(std::size_t extra) const {
  const std::size_t wanted = SlotsFor(Count() + extra);
  return wanted <= slots_.size() ? slots_ : BuildIndex(wanted);
}

std::vector<std::uint64_t> FolderNames::BuildIndex(std::size_t slotCount) const {
  std::vector<std::uint64_t> slots(slotCount);
  const std::size_t mask = slotCount - 1;
  for (std::size_t k = 0; k < Count(); ++k) {
    const std::uint64_t hash = NameHash(Name(k));
    std::size_t at = hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = SlotOf(hash, static_cast<std::uint32_t>(k + 1));
  }
  return slots;
}

}  // namespace tolvane
