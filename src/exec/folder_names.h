#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// The names of every entry in one directory at one moment, files and
// folders, hidden or not: what a batch's renames collide with. The names sit
// in one block, with an open-addressing index over them that has room for as
// many names again, so a forecast over 100,000 rows enters its own names in
// an Overlay instead of hashing every name of the folder anew.
// Where the directory ignores letter case, the names are held as the file
// system's case keys (FileSystem::AppendCaseKey), and so must every name
// looked up in them be.
class FolderNames {
 public:
  FolderNames() : FolderNames(std::vector<Text>{}) {}
  explicit FolderNames(const std::vector<Text>& names);
  // As FileSystem::ReadNames gives them, or their case keys.
  explicit FolderNames(NameBlock names, bool ignoresCase = false);

  [[nodiscard]] std::size_t Count() const { return names_.Count(); }
  // A name, or its case key where the directory ignores case.
  [[nodiscard]] std::string_view Name(std::size_t index) const { return names_.Name(index); }
  [[nodiscard]] bool IgnoresCase() const { return ignoresCase_; }

  // The id (index + 1) of name among the folder's own names, 0 when it is
  // not one of them; hash is NameHash(name). Not while an Overlay lives.
  [[nodiscard]] std::uint32_t Find(std::string_view name, std::uint64_t hash) const;

  class Overlay;

 private:
  // Slots enough for count names at a load of at most seven eighths.
  [[nodiscard]] static std::size_t SlotsFor(std::size_t count) {
    return std::bit_ceil(count * 8 / 7 + 16);
  }
  [[nodiscard]] std::uint32_t TagOf(std::uint64_t hash) const {
    return idBits_ >= 32 ? 0 : static_cast<std::uint32_t>(hash >> (32 + idBits_)) << idBits_;
  }
  // A slot holds the id in its low bits and as many of the hash's top bits
  // above it as fit, so most probes that miss never read a name.
  [[nodiscard]] std::uint32_t SlotOf(std::uint64_t hash, std::uint32_t id) const {
    return TagOf(hash) | id;
  }
  [[nodiscard]] std::uint32_t IdOf(std::uint32_t slot) const { return slot & idMask_; }
  [[nodiscard]] bool TagMatches(std::uint32_t slot, std::uint64_t hash) const {
    return (slot & ~idMask_) == TagOf(hash);
  }
  // Makes the index anew for ids up to Count() + extra.
  void BuildIndex(std::size_t extra);
  // Puts id into the first empty slot from hash's home, as an overlay's
  // Add does where its Find ended: a name only ever fills an empty slot.
  void Insert(std::uint64_t hash, std::uint32_t id);

  NameBlock names_;
  bool ignoresCase_ = false;
  std::vector<std::uint32_t> slots_;
  unsigned idBits_ = 32;
  std::uint32_t idMask_ = 0xFFFFFFFF;
};

// The folder's names and, for as long as it lives, names entered beside
// them, found through one index. Ids 1..Count() are the folder's names;
// the names entered take ids above them, up to Count() + extra, and their
// text stays with the caller, who says for each id above Count() what its
// name is. The destructor takes every entered name out again, which leaves
// the folder exactly as it was. While an overlay lives, the folder is its
// alone: no other overlay, no other use.
// FolderNames folder({"a"}); { FolderNames::Overlay o(folder, 1); o.Add(o.Find("b", ...), ..., 2);
// }
//     leaves folder knowing "a" alone.
class FolderNames::Overlay {
 public:
  Overlay(FolderNames& folder, std::size_t extra);
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  ~Overlay();

  // Where a lookup of name ended: the id it found, 0 when name is neither
  // the folder's nor entered, and then the empty slot it would enter.
  struct Place {
    std::uint32_t id = 0;
    std::size_t slot = 0;
  };

  // Looks name up; nameOf(id) gives the text of an entered id.
  template <typename EnteredName>
  [[nodiscard]] Place Find(std::string_view name, std::uint64_t hash,
                           const EnteredName& nameOf) const {
    const std::size_t mask = folder_.slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = folder_.slots_[at];
      if (slot == 0) return {0, at};
      if (!folder_.TagMatches(slot, hash)) continue;
      const std::uint32_t id = folder_.IdOf(slot);
      if ((id <= folder_.Count() ? folder_.Name(id - 1) : nameOf(id)) == name) return {id, at};
    }
  }

  // Enters a name Find did not know under id (above Count()), in the slot
  // Find gave: no other name may have entered since.
  void Add(const Place& place, std::uint64_t hash, std::uint32_t id) {
    folder_.slots_[place.slot] = folder_.SlotOf(hash, id);
  }

  // Starts fetching the slot where a lookup of hash begins.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&folder_.slots_[hash & (folder_.slots_.size() - 1)]);
  }

 private:
  FolderNames& folder_;
};

// The names of directory as fileSystem compares them there: byte for byte,
// or by their case keys where the directory ignores letter case.
// A stop asked for through stop ends the read early, with what it has read.
[[nodiscard]] FolderNames ReadFolderNames(FileSystem& fileSystem, const Text& directory,
                                          const std::stop_token& stop = {});

// names' case keys, one for each in the same order.
// CaseKeysOf({"a.Txt"}, fileSystem) holds "A.TXT" where the system folds case.
[[nodiscard]] NameBlock CaseKeysOf(const NameBlock& names, const FileSystem& fileSystem);

// The one hash every name lookup of a forecast uses.
[[nodiscard]] std::uint64_t NameHash(std::string_view name);

}  // namespace tolvane
