#include "exec/folder_names.h"

#include <bit>
#include <functional>
#include <utility>

namespace tolvane {

std::uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

FolderNames::FolderNames(const std::vector<Text>& names) {
  for (const Text& name : names) names_.Add(name);
  // Room for a new name per row of a listing of this folder, where every
  // row proposes one.
  BuildIndex(Count());
}

FolderNames::FolderNames(NameBlock names) : names_(std::move(names)) {
  if (names_.starts.empty()) names_.starts.push_back(0);
  BuildIndex(Count());
}

std::vector<std::uint32_t>& FolderNames::IndexWithRoomFor(std::size_t extra) {
  const std::size_t ids = Count() + extra;
  if (SlotsFor(ids) > slots_.size() || std::bit_width(ids) > idBits_) BuildIndex(extra);
  return slots_;
}

void FolderNames::BuildIndex(std::size_t extra) {
  const std::size_t ids = Count() + extra;
  idBits_ = static_cast<unsigned>(std::bit_width(ids));
  idMask_ = idBits_ >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << idBits_) - 1;
  slots_.assign(SlotsFor(ids), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = 0; k < Count(); ++k) {
    const std::uint64_t hash = NameHash(Name(k));
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = SlotOf(hash, static_cast<std::uint32_t>(k + 1));
  }
}

}  // namespace tolvane
