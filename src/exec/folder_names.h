#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// The names of every entry in one directory at one moment, files and
// folders, hidden or not: what a batch's renames collide with. The names sit
// in one block, with an open-addressing index over them that has room for as
// many names again, so a forecast over 100,000 rows borrows it instead of
// hashing every name anew.
class FolderNames {
 public:
  FolderNames() : FolderNames(std::vector<Text>{}) {}
  explicit FolderNames(const std::vector<Text>& names);
  // As FileSystem::ReadNames gives them.
  explicit FolderNames(NameBlock names);

  [[nodiscard]] std::size_t Count() const { return names_.Count(); }
  [[nodiscard]] std::string_view Name(std::size_t index) const { return names_.Name(index); }

  // The index, with room for extra names more: slots 0 for empty,
  // otherwise SlotOf(hash, id). Ids 1..Count() are this folder's names; a
  // forecast enters its own ids above them, up to Count() + extra, and
  // empties those slots again before it returns, which leaves the index
  // exactly as it was: entering a name only ever fills an empty slot. The
  // size is a power of two.
  [[nodiscard]] std::vector<std::uint32_t>& IndexWithRoomFor(std::size_t extra);

  // A slot holds the id in its low bits and as many of the hash's top bits
  // above it as fit, so most probes that miss never read a name.
  [[nodiscard]] std::uint32_t SlotOf(std::uint64_t hash, std::uint32_t id) const {
    return TagOf(hash) | id;
  }
  [[nodiscard]] std::uint32_t IdOf(std::uint32_t slot) const { return slot & idMask_; }
  [[nodiscard]] bool TagMatches(std::uint32_t slot, std::uint64_t hash) const {
    return (slot & ~idMask_) == TagOf(hash);
  }

 private:
  // Slots enough for count names at a load of at most seven eighths.
  [[nodiscard]] static std::size_t SlotsFor(std::size_t count) {
    return std::bit_ceil(count * 8 / 7 + 16);
  }
  [[nodiscard]] std::uint32_t TagOf(std::uint64_t hash) const {
    return idBits_ >= 32 ? 0 : static_cast<std::uint32_t>(hash >> (32 + idBits_)) << idBits_;
  }
  // Makes the index anew for ids up to Count() + extra.
  void BuildIndex(std::size_t extra);

  NameBlock names_;
  std::vector<std::uint32_t> slots_;
  unsigned idBits_ = 32;
  std::uint32_t idMask_ = 0xFFFFFFFF;
};

// The one hash every name lookup of a forecast uses.
[[nodiscard]] std::uint64_t NameHash(std::string_view name);

}  // namespace tolvane
