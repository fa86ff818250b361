#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// One rename: the entry was oldName and is newName now.
struct RenamePair {
  Text oldName;
  Text newName;
  friend bool operator==(const RenamePair&, const RenamePair&) = default;
};

// What one batch renamed in its directory, in the order it renamed: a plain
// value, copied and kept for the undo. The names lie in one block, old and
// new in turn, so a batch of 100,000 renames costs two allocations, not
// 200,000. Beside the block, one per rename, the identity of the entry
// moved, as the file system told it right after the rename ({0, 0} when it
// could not tell), so an undo moves back that entry alone.
struct BatchJournal {
  std::uint64_t id = 0;  // the batch's in the history; 0 for none
  Text directory;
  NameBlock names;
  std::vector<EntryIdentity> identities;

  [[nodiscard]] std::size_t Count() const { return names.Count() / 2; }
  [[nodiscard]] std::string_view OldName(std::size_t k) const { return names.Name(2 * k); }
  [[nodiscard]] std::string_view NewName(std::size_t k) const { return names.Name(2 * k + 1); }
  // Adds one rename after the others.
  void Add(std::string_view oldName, std::string_view newName, EntryIdentity identity = {}) {
    names.Add(oldName);
    names.Add(newName);
    identities.push_back(identity);
  }
};

}  // namespace tolvane
