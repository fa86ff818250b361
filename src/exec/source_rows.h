#pragma once

#include <cstddef>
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
  [[nodiscard]] std::string_view KeyOf(int row) const {
    return keys_.Name(static_cast<std::size_t>(row));
  }

  // Whether row still names its own entry: only such a row is ever waited
  // for, or waits.
  [[nodiscard]] bool Counts(int row) const { return counts_[static_cast<std::size_t>(row)] != 0; }

  [[nodiscard]] bool IgnoresCase() const { return ignoresCase_; }
  [[nodiscard]] int RowCount() const { return static_cast<int>(counts_.size()); }

 private:
  static constexpr std::uint32_t kShared = std::uint32_t{1} << 31;

  bool ignoresCase_;
  NameBlock keys_;  // every row's OriginalName, or its case key
  std::vector<std::uint8_t> counts_;
  std::vector<std::uint32_t> slots_;  // row + 1, with kShared for a name two rows hold
};

// The row whose entry holds a row's new name and that will move it away,
// as a batch over the directory of sources asks RenameOrder. Only a row
// that still names its own entry, and whose new name is sound
// (FileSystem::CheckName), waits; only such a row that changes its name
// (not its letter case alone) is waited for. Each row's name is checked
// once, whether it waits or is waited for.
// Rows a->b, b->c: MoverOf(0) == 1, MoverOf(1) == -1.
class BatchMovers {
 public:
  BatchMovers(const SourceRows& sources, const RenameList& list, FileSystem& fileSystem)
      : sources_(sources),
        list_(list),
        fileSystem_(fileSystem),
        sound_(static_cast<std::size_t>(list.RowCount()), Soundness::Unknown) {}

  // The mover of row r's new name; -1 when none will free it.
  [[nodiscard]] int MoverOf(int r);

 private:
  enum class Soundness : std::uint8_t { Unknown, Sound, Unsound };

  // Row r's new name as sources compares names.
  [[nodiscard]] std::string_view NewKey(int r);
  [[nodiscard]] bool Sound(int r);

  const SourceRows& sources_;
  const RenameList& list_;
  FileSystem& fileSystem_;
  std::vector<Soundness> sound_;
  std::string key_;
};

}  // namespace tolvane
