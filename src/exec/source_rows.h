#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "list/rename_list.h"
#include "platform/file_system.h"

namespace tolvane {

// The rows of a batch by their OriginalName, as the directory compares
// names: which row's entry a batch's new name is now. Only rows that still
// name their own entry count: not a row an earlier batch renamed since the
// last listing or commit, nor one whose OriginalName such a batch gave to
// another row's entry. A name that two such rows share (a row whose own
// entry went, and a row whose entry took its name) belongs to neither, so
// no batch waits for either to free it.
// Rows a->x, b->a: Find(key "a") is row 0, Find(key "x") is -1.
class SourceRows {
 public:
  // caseKeys: the file system whose case keys compare names where the
  // directory ignores letter case; null to compare byte for byte.
  SourceRows(const RenameList& list, const FileSystem* caseKeys);

  // The one row whose OriginalName is name (a case key where the directory
  // ignores case; hash is NameHash(name)); -1 for none, or for two.
  [[nodiscard]] int Find(std::string_view name, std::uint64_t hash) const;

  // Row's OriginalName as Find compares it.
  [[nodiscard]] std::string_view KeyOf(int row) const;

  [[nodiscard]] bool IgnoresCase() const { return caseKeys_ != nullptr; }
  [[nodiscard]] int RowCount() const { return static_cast<int>(keyStarts_.size()) - 1; }

 private:
  static constexpr std::uint32_t kShared = std::uint32_t{1} << 31;

  const RenameList& list_;
  const FileSystem* caseKeys_;
  std::string keys_;  // the case keys, end to end, where case is ignored
  std::vector<std::uint32_t> keyStarts_;
  std::vector<std::uint32_t> slots_;  // row + 1, with kShared for a name two rows hold
};

}  // namespace tolvane
