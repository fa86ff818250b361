#include "exec/batch_rename.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "exec/folder_names.h"
#include "exec/record.h"
#include "text/time_text.h"

namespace tolvane {
namespace {
// Often enough that a batch on a slow share (up to 20 ms a rename) shows
// progress several times a second; rarely enough to cost nothing locally.
constexpr int kProgressInterval = 16;

constexpr std::string_view kBatchStart = "\r\n";
constexpr std::string_view kErrorTitle = "\xB4\xED\xCE\xF3";  // 错误
// 重命名已完成，但记录文件写入失败：\r\n
constexpr std::string_view kRecordNotWritten =
    "\xD6\xD8\xC3\xFC\xC3\xFB\xD2\xD1\xCD\xEA\xB3\xC9\xA3\xAC\xB5\xAB\xBC\xC7\xC2\xBC\xCE\xC4"
    "\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC\xA3\xBA\r\n";

// The time text of the latest reading. A batch reads the clock for every
// line but most lines share their second, so the text is rebuilt only when
// the time moves on.
struct TimeTextCache {
  void Update(const DateTime& now) {
    if (valid && now.second == time.second && now.minute == time.minute && now.hour == time.hour &&
        now.day == time.day && now.month == time.month && now.year == time.year) {
      return;
    }
    time = now;
    text = TimeToText(now);
    valid = true;
  }

  bool valid = false;
  DateTime time;
  Text text;
};

// The batch's record lines on their way to the record file. Each line is
// written as soon as its rename is done, the first one after the batch's
// CR LF, so a batch cut short keeps the lines of the renames it did. After
// a failed write no further line is written.
class BatchRecord {
 public:
  explicit BatchRecord(std::unique_ptr<RecordFile> file) : file_(std::move(file)) {}

  void Add(const DateTime& now, const Text& oldName, const Text& newName) {
    const bool first = !started_;
    started_ = true;
    if (!file_ || failed_) return;
    line_.clear();
    if (first) line_ += kBatchStart;
    timeText_.Update(now);
    AppendRecordLine(line_, timeText_.text, oldName, newName);
    failed_ = !file_->Append(line_);
  }

  // Closes the file; true when every line reached it and it is on disk.
  [[nodiscard]] bool Finish() {
    if (!file_) return false;
    const bool closed = file_->Close();
    file_.reset();
    return closed && !failed_;
  }

 private:
  std::unique_ptr<RecordFile> file_;
  bool started_ = false;
  bool failed_ = false;
  TimeTextCache timeText_;
  Text line_;
};

// The names given since the last listing or commit, by earlier batches (the
// rows' RenamedTo) and by this one so far (its journal): a row whose
// OriginalName is among them would move an entry some row moved there (its
// own having gone meanwhile), not its own. Where the directory ignores
// letter case, names compare by the file system's case keys (caseKeys).
class GivenNames {
 public:
  GivenNames(const BatchJournal& journal, const RenameList& list, const FileSystem* caseKeys)
      : journal_(journal),
        list_(list),
        caseKeys_(caseKeys),
        slots_(std::bit_ceil(2 * static_cast<std::size_t>(list.RowCount()) + 16), 0) {
    for (int r = 0; r < list.RowCount(); ++r) {
      if (!list.RenamedTo(r).empty())
        Enter(list.RenamedTo(r), kRowBit | static_cast<std::uint32_t>(r));
    }
  }

  [[nodiscard]] bool Contains(std::string_view name) {
    if (caseKeys_ != nullptr) {
      key_.clear();
      caseKeys_->AppendCaseKey(name, key_);
      name = key_;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = NameHash(name) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) return false;
      if (NameOf(slot) == name) return true;
    }
  }

  // Enters the journal's latest new name.
  void AddLatest() {
    const std::size_t k = journal_.Count() - 1;
    Enter(journal_.NewName(k), static_cast<std::uint32_t>(k + 1));
  }

 private:
  // A slot holds a row (with this bit) or a journal entry's index + 1; with
  // case keys, a key's index + 1.
  static constexpr std::uint32_t kRowBit = std::uint32_t{1} << 31;

  [[nodiscard]] std::string_view NameOf(std::uint32_t slot) const {
    if (caseKeys_ != nullptr) return keys_.Name(slot - 1);
    if ((slot & kRowBit) != 0) return list_.RenamedTo(static_cast<int>(slot & ~kRowBit));
    return journal_.NewName(slot - 1);
  }
  void Enter(std::string_view name, std::uint32_t slot) {
    if (caseKeys_ != nullptr) {
      caseKeys_->AppendCaseKey(name, keys_.bytes);
      keys_.starts.push_back(static_cast<std::uint32_t>(keys_.bytes.size()));
      name = keys_.Name(keys_.Count() - 1);
      slot = static_cast<std::uint32_t>(keys_.Count());
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = NameHash(name) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }

  const BatchJournal& journal_;
  const RenameList& list_;
  const FileSystem* caseKeys_;
  NameBlock keys_;
  Text key_;
  std::vector<std::uint32_t> slots_;
};

// The identity of each entry a batch moves, taken from one read of the
// directory at the batch's start (a rename keeps an entry's identity), so a
// rename costs no look-up of its own. The first identity taken is compared
// with a LookUp after its rename: where they differ (a file system that
// numbers entries one way when listing and another to lstat, or an entry
// replaced since the read), the rest of the batch looks up every entry
// after its rename, as it does for a name the read did not give.
class MovedIdentities {
 public:
  MovedIdentities(FileSystem& fileSystem, const Text& directory, int rows)
      : fileSystem_(fileSystem), directory_(directory) {
    if (rows == 0) return;
    read_ = fileSystem.ReadIdentities(directory);
    if (!read_ || read_->files.size() != read_->names.Count()) {
      read_.reset();
      return;
    }
    slots_.assign(std::bit_ceil(2 * read_->files.size() + 16), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < read_->files.size(); ++k) {
      std::size_t at = NameHash(read_->names.Name(k)) & mask;
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = static_cast<std::uint32_t>(k + 1);
    }
  }

  // The identity of the entry just renamed from oldName to newName; {0, 0}
  // when it cannot be told.
  [[nodiscard]] EntryIdentity Of(std::string_view oldName, const Text& newName) {
    const std::uint64_t file = Take(oldName);
    if (file != 0 && trust_ == Trust::Trusted) return {read_->volume, file};
    const EntryLookup moved = fileSystem_.LookUp(directory_, newName);
    const EntryIdentity found =
        moved.state == EntryLookup::State::Found ? moved.identity : EntryIdentity{};
    if (file != 0 && trust_ == Trust::Untested) {
      const bool agree = found == EntryIdentity{read_->volume, file};
      trust_ = agree ? Trust::Trusted : Trust::Distrusted;
    }
    return found;
  }

 private:
  enum class Trust : std::uint8_t { Untested, Trusted, Distrusted };

  // The number the read gave name, 0 for none; once only, since a name
  // freed by a rename may come back as another entry.
  [[nodiscard]] std::uint64_t Take(std::string_view name) {
    if (!read_ || trust_ == Trust::Distrusted) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = NameHash(name) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) return 0;
      if (read_->names.Name(slot - 1) == name) return std::exchange(read_->files[slot - 1], 0);
    }
  }

  FileSystem& fileSystem_;
  const Text& directory_;
  std::optional<DirectoryIdentities> read_;
  std::vector<std::uint32_t> slots_;  // index + 1 of a name in read_, 0 empty
  Trust trust_ = Trust::Untested;
};

}  // namespace

BatchOutcome BatchRename(const Text& directory, RenameList& list, FileSystem& fileSystem,
                         const TimeSource& now, const BatchProgress& progress,
                         const RowCheck& mayRename, const std::stop_token& stop) {
  BatchOutcome outcome;
  outcome.journal.directory = directory;
  // Opened before the first rename: a record file that is a link, a FIFO
  // or a device is refused now, and the renames still go on.
  outcome.recordPath = fileSystem.RecordFilePath();
  BatchRecord record(fileSystem.OpenRecord(outcome.recordPath));
  const int total = list.RowCount();
  outcome.rows.reserve(static_cast<std::size_t>(total));
  outcome.journal.names.starts.reserve(2 * static_cast<std::size_t>(total) + 1);
  outcome.journal.identities.reserve(static_cast<std::size_t>(total));
  // Ends the renames however the loop is left.
  struct RenameScope {
    FileSystem& fileSystem;
    ~RenameScope() { fileSystem.EndRenames(); }
  } scope{fileSystem};
  fileSystem.BeginRenames(directory);
  GivenNames given(outcome.journal, list,
                   fileSystem.IgnoresCase(directory) ? &fileSystem : nullptr);
  MovedIdentities identities(fileSystem, directory, total);
  Text oldName;  // the row's cells as the file system takes them
  Text newName;
  for (int r = 0; r < total; ++r) {
    if (stop.stop_requested()) {
      outcome.stopped = true;
      // Rows not tried show no word, whatever an earlier batch left there.
      for (int later = r; later < total; ++later) list.SetCellText(later, Column::Result, {});
      break;
    }
    oldName.assign(list.CellText(r, Column::Original));
    newName.assign(list.CellText(r, Column::New));
    // An entry renamed since the last listing or commit is no longer named by
    // OriginalName: renaming from it again could move somebody else's file.
    // So is a name a batch has given since.
    RenameStatus status;
    if (!list.RenamedTo(r).empty()) {
      status.fault = RenameFault::AlreadyRenamed;
    } else if (given.Contains(oldName)) {
      status.fault = RenameFault::SourceMissing;
    } else if (mayRename && !mayRename(r)) {
      status.fault = RenameFault::Declined;
    } else {
      status = fileSystem.RenameEntry(directory, oldName, newName);
    }
    if (status) {
      list.SetRenamedTo(r, newName);
      record.Add(now(), oldName, newName);
      if (oldName != newName) {
        outcome.journal.Add(oldName, newName, identities.Of(oldName, newName));
        given.AddLatest();
      }
      list.SetCellText(r, Column::Result, kResultSucceeded);
      outcome.rows.push_back(RowResult::Succeeded);
      ++outcome.succeeded;
    } else {
      list.SetCellText(r, Column::Result, kResultFailed);
      outcome.failures.push_back(status);
      list.SetResultNote(r, static_cast<std::uint32_t>(outcome.failures.size()));
      outcome.rows.push_back(RowResult::Failed);
      ++outcome.failed;
    }
    const int done = r + 1;
    if (progress && (done % kProgressInterval == 0 || done == total)) {
      progress(done, total);
    }
  }
  const bool recordWritten = record.Finish();
  if (outcome.succeeded == 0) return outcome;
  outcome.recordAttempted = true;
  outcome.recordWritten = recordWritten;
  return outcome;
}

void ReportBatchOutcome(const BatchOutcome& outcome, Desktop& desktop) {
  if (!outcome.recordAttempted || outcome.recordWritten) return;
  Text message(kRecordNotWritten);
  message += outcome.recordPath;
  desktop.ShowMessageBox(message, kMessageError, Text(kErrorTitle));
}

}  // namespace tolvane
