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

FolderNames::FolderNames(NameBlock names, bool ignoresCase)
    : names_(std::move(names)), ignoresCase_(ignoresCase) {
  if (names_.starts.empty()) names_.starts.push_back(0);
  BuildIndex(Count());
}

FolderNames ReadFolderNames(FileSystem& fileSystem, const Text& directory,
                            const std::stop_token& stop) {
  NameBlock names = fileSystem.ReadNames(directory, stop);
  if (!fileSystem.IgnoresCase(directory)) return FolderNames(std::move(names));
  return FolderNames(CaseKeysOf(names, fileSystem), true);
}

NameBlock CaseKeysOf(const NameBlock& names, const FileSystem& fileSystem) {
  NameBlock keys;
  keys.bytes.reserve(names.bytes.size());
  keys.starts.reserve(names.starts.size());
  for (std::size_t k = 0; k < names.Count(); ++k) {
    fileSystem.AppendCaseKey(names.Name(k), keys.bytes);
    keys.starts.push_back(static_cast<std::uint32_t>(keys.bytes.size()));
  }
  return keys;
}

void FolderNames::BuildIndex(std::size_t extra) {
  const std::size_t ids = Count() + extra;
  idBits_ = static_cast<unsigned>(std::bit_width(ids));
  idMask_ = idBits_ >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << idBits_) - 1;
  slots_.assign(SlotsFor(ids), 0);
  for (std::size_t k = 0; k < Count(); ++k)
    Insert(NameHash(Name(k)), static_cast<std::uint32_t>(k + 1));
}

std::uint32_t FolderNames::Find(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = slots_[at];
    if (slot == 0) return 0;
    if (TagMatches(slot, hash) && Name(IdOf(slot) - 1) == name) return IdOf(slot);
  }
}

void FolderNames::Insert(std::uint64_t hash, std::uint32_t id) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at] != 0) at = (at + 1) & mask;
  slots_[at] = SlotOf(hash, id);
}

FolderNames::Overlay::Overlay(FolderNames& folder, std::size_t extra) : folder_(folder) {
  const std::size_t ids = folder.Count() + extra;
  if (SlotsFor(ids) > folder.slots_.size() || std::bit_width(ids) > folder.idBits_) {
    folder.BuildIndex(extra);
  }
}

FolderNames::Overlay::~Overlay() {
  // Entering a name only ever fills an empty slot, so emptying every slot
  // of an entered id gives back the folder's own index.
  // Mask and count held apart, so that the writes to the slots need not
  // reread them and the sweep runs in whole vectors.
  const std::uint32_t mask = folder_.idMask_;
  const auto count = static_cast<std::uint32_t>(folder_.Count());
  for (std::uint32_t& slot : folder_.slots_) {
    slot = (slot & mask) > count ? 0 : slot;
  }
}

}  // namespace tolvane
