#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "exec/folder_names.h"
#include "exec/program_files.h"
#include "exec/source_rows.h"
#include "list/rename_list.h"
#include "platform/file_system.h"

namespace tolvane {

// What the next batch will do with one row, and why it fails when it does.
enum class ForecastVerdict : std::uint8_t {
  Succeeds,
  AlreadyRenamed,     // an earlier batch moved this row's entry; it is not renamed again
  NoNewName,          // no rule proposed a name: the batch does not try it
  InvalidName,        // ".", "..", a separator, or not a name the system can hold
  NameTooLong,        // over the file system's limit
  SourceMissing,      // no entry of the row's OriginalName is there any more, or
                      // an earlier row (or batch) gives that name to its own
  TargetExists,       // an entry of the new name is in the folder
  TakenByEarlierRow,  // an earlier row of the same batch takes the new name first
  ProgramFile,        // its entry is the record or the history (ProgramFiles): never renamed
  FolderEmptied,      // a folder where renaming one loses its entries: never renamed
};

struct RowForecast {
  ForecastVerdict verdict = ForecastVerdict::Succeeds;
  int earlierRow = -1;  // the row that takes the name first (TakenByEarlierRow)

  // Not renamed by the next batch: it fails, or it is done already.
  [[nodiscard]] bool Fails() const { return verdict != ForecastVerdict::Succeeds; }
  // An earlier batch renamed it: the next one leaves it alone, which is no
  // failure of the user's.
  [[nodiscard]] bool Done() const { return verdict == ForecastVerdict::AlreadyRenamed; }
  // Nothing proposed: not tried, and counted apart from the failures.
  [[nodiscard]] bool Unnamed() const { return verdict == ForecastVerdict::NoNewName; }
  friend bool operator==(const RowForecast&, const RowForecast&) = default;
};

// Runs the batch on paper, in the order the batch takes (RenameOrder): each
// row renamed from its OriginalName to its NewName when the name is sound,
// the old name is there and the new one is free, so a chain comes out as
// it will on disk whatever the rows' order, and a cycle turns through a
// temporary name. A new name is judged on its own by
// fileSystem.CheckName; an OriginalName came from the disk and only needs
// to be there still, as the row's own entry: not one an earlier row, or a
// batch since the last listing or commit, has moved there. Names compare
// byte for byte, or where folder IgnoresCase() by the file system's case
// keys: then a new name that is an entry's own but for case is taken, and
// a change of case alone of the row's own name succeeds. A rename to the
// identical name succeeds, as the rename of the file system reports it.
// folder holds the directory's names before the batch; the forecast enters
// the new names in an overlay of its index and leaves it as it was. folder
// may be null when ForecastLooksUpNames(list) is false; otherwise null
// stands for an empty folder. Exact when nothing else changes the folder
// meanwhile. In a folder of a.txt, b.txt, c.txt:
//     rows "a.txt"->"b.txt", "b.txt"->"d.txt": both Succeed (b.txt first);
//     rows "a.txt"->"b.txt", "b.txt"->"a.txt": both Succeed (a swap);
//     rows "a.txt"->"b.txt", "b.txt"->"c.txt": both TargetExists.
// A row whose entry is one of the program's own files is ProgramFile as the
// batch finds it, when the basis was made with ProgramFiles; this overload
// makes one without.
[[nodiscard]] std::vector<RowForecast> ForecastBatch(const RenameList& list, FolderNames* folder,
                                                     FileSystem& fileSystem);

// What a forecast looks up of the rows apart from their NewNames: which of
// the folder's names each row's OriginalName is, and which of them earlier
// batches gave. It holds while the rows, their order, their OriginalNames,
// the names batches gave and the folder's names stay as they were, so the
// forecasts after passes that rewrite NewName alone can share one and look
// up only the new names.
class ForecastBasis {
 public:
  // folder as ForecastBatch takes it; null stands for an empty folder.
  // With programFiles, the rows' OriginalNames in directory (the folder
  // read) that it Holds are told too: only a name of the program's files
  // is looked up, so this costs a comparison or two a row. With
  // foldersStay (rows of folders where FileSystem::EmptiesRenamedFolders),
  // no row's entry moves, as the batch refuses each (FolderEmptied).
  ForecastBasis(const RenameList& list, const FolderNames* folder, const FileSystem& fileSystem,
                ProgramFiles* programFiles = nullptr, const Text& directory = {},
                bool foldersStay = false);

  // The folder's id (index + 1) of row's OriginalName, 0 when it is none.
  [[nodiscard]] std::uint32_t OriginalId(int row) const {
    return originalIds_[static_cast<std::size_t>(row)];
  }
  // The folder's ids of the names earlier batches gave.
  [[nodiscard]] const std::vector<std::uint32_t>& GivenIds() const { return givenIds_; }
  // The folder's ids of the rows' OriginalNames that are the program's own
  // files: a batch neither renames them nor steps them aside.
  [[nodiscard]] const std::vector<std::uint32_t>& ProgramIds() const { return programIds_; }
  // Whether no row's entry moves: folders the batch refuses to rename.
  [[nodiscard]] bool FoldersStay() const { return foldersStay_; }
  // Which row's entry each OriginalName is, as the batch tells it.
  [[nodiscard]] const SourceRows& Sources() const { return sources_; }
  // The row Sources() finds for the folder's name of this id (1..FolderCount),
  // -1 for none or for two: the same answer through the folder's index.
  [[nodiscard]] int MoverOfId(std::uint32_t id) const {
    return std::max(moverOfId_[id], std::int32_t{-1});
  }
  // Whether some row Sources() counts has an OriginalName the folder lacks:
  // only then may a new name outside the folder be a row's OriginalName.
  [[nodiscard]] bool HasAbsentSources() const { return absentSources_; }
  [[nodiscard]] int RowCount() const { return static_cast<int>(originalIds_.size()); }
  [[nodiscard]] std::size_t FolderCount() const { return folderCount_; }

 private:
  std::size_t folderCount_ = 0;
  std::vector<std::uint32_t> originalIds_;
  std::vector<std::uint32_t> givenIds_;
  std::vector<std::uint32_t> programIds_;
  SourceRows sources_;
  static constexpr std::int32_t kSharedName = -2;
  std::vector<std::int32_t> moverOfId_;  // per folder id; -1 none, kSharedName two
  bool absentSources_ = false;
  bool foldersStay_ = false;
};

// ForecastBatch over a basis made of the same rows and folder (null again
// for an empty folder) since only NewName changed; the same verdicts.
[[nodiscard]] std::vector<RowForecast> ForecastBatch(const RenameList& list, FolderNames* folder,
                                                     const ForecastBasis& basis,
                                                     FileSystem& fileSystem);

// What the forecast can tell while the folder's names are not at hand: the
// verdicts a row has on its own (AlreadyRenamed, NoNewName, InvalidName,
// NameTooLong);
// every other row Succeeds.
[[nodiscard]] std::vector<RowForecast> ForecastAlone(const RenameList& list,
                                                     FileSystem& fileSystem);

// True when some row's forecast depends on the folder's names: a row with
// a NewName that no batch has renamed yet. Without one, no names are needed.
[[nodiscard]] bool ForecastLooksUpNames(const RenameList& list);

// Rows the next batch will fail: every row that Fails() but is neither
// Done() nor Unnamed().
// {AlreadyRenamed, TargetExists, NoNewName, Succeeds} gives 1.
[[nodiscard]] int FailingCount(const std::vector<RowForecast>& forecasts);

// Rows the next batch will leave untried for want of a new name: every row
// that is Unnamed(). {AlreadyRenamed, NoNewName, TargetExists} gives 1.
[[nodiscard]] int UnnamedCount(const std::vector<RowForecast>& forecasts);

}  // namespace tolvane
