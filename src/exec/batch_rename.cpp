#include "exec/batch_rename.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "exec/folder_names.h"
#include "exec/history.h"
#include "exec/program_files.h"
#include "exec/record.h"
#include "exec/rename_order.h"
#include "exec/source_rows.h"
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

// An index over the names of one read of a directory.
class ReadIndex {
 public:
  explicit ReadIndex(const NameBlock& names)
      : names_(names), slots_(std::bit_ceil(2 * names.Count() + 16), 0) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < names.Count(); ++k) {
      std::size_t at = NameHash(names.Name(k)) & mask;
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = static_cast<std::uint32_t>(k + 1);
    }
  }

  // name's index in the read + 1; 0 when the read did not give it.
  [[nodiscard]] std::uint32_t Find(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = NameHash(name) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0 || names_.Name(slot - 1) == name) return slot;
    }
  }

 private:
  const NameBlock& names_;
  std::vector<std::uint32_t> slots_;
};

// The identity of each entry a batch moves, taken from one read of the
// directory (a rename keeps an entry's identity), so a rename costs no
// look-up of its own. The first identity taken is compared with a LookUp
// after its rename: where they differ (a file system that numbers entries
// one way when listing and another to lstat, or an entry replaced since the
// read), the rest of the batch looks up every entry after its rename, as it
// does for a name the read did not give.
//
// A large batch reads on a thread of its own while the renames begin, so
// the read, its index and the rows' look-ups in it cost the renames almost
// nothing. Until the read is there, renamed entries wait; then each takes
// what the read gave its OriginalName, unless the read may have seen
// another entry under that name (one the batch gave it meanwhile) or did
// not see the name (renamed away before the read got there): those are
// looked up. A name read while an entry was being renamed away from it
// names that entry or nothing the batch moved, so a wrong number can only
// make an undo keep an entry, never move another. After the renames,
// Recheck corrects what the read told of a source replaced meanwhile.
class MovedIdentities {
 public:
  MovedIdentities(FileSystem& fileSystem, const Text& directory, const RenameList& list)
      : fileSystem_(fileSystem), directory_(directory), list_(list) {
    if (list.RowCount() == 0) return;
    if (list.RowCount() < kReadApartRows) {
      Read();
      ready_.store(true, std::memory_order_relaxed);
      return;
    }
    reader_ = std::jthread([this] {
      Read();
      ready_.store(true, std::memory_order_release);
    });
  }

  // Row r's entry was just renamed, as journal entry k; its identity goes
  // into the journal now or, while the read is under way, once it is there.
  void Add(BatchJournal& journal, GivenNames& given, int r) {
    const std::size_t k = journal.Count() - 1;
    if (!ready_.load(std::memory_order_acquire)) {
      waiting_.push_back({k, r});
      return;
    }
    if (!waiting_.empty()) Settle(journal, given);
    journal.identities[k] = Of(k, r, journal.NewName(k));
  }

  // Journal entries from the first whose identities are known by now.
  [[nodiscard]] std::size_t Settled(const BatchJournal& journal) const {
    return waiting_.empty() ? journal.Count() : waiting_.front().entry;
  }

  // Waits for the read, gives every waiting entry its identity, and
  // makes sure of those the read told (Recheck).
  void Finish(BatchJournal& journal, GivenNames& given) {
    if (reader_.joinable()) reader_.join();
    Settle(journal, given);
    Recheck(journal);
  }

 private:
  enum class Trust : std::uint8_t { Untested, Trusted, Distrusted };
  struct Waiting {
    std::size_t entry;  // in the journal
    int row;
  };
  static constexpr int kReadApartRows = 2048;

  // Reads the directory and looks up every row's OriginalName in it. Reads
  // no more of the list than OriginalName, which the batch does not write.
  void Read() {
    // The rows' names in their order, which is the renames' but where a
    // row waits for another.
    NameBlock wanted;
    wanted.starts.reserve(static_cast<std::size_t>(list_.RowCount()));
    for (int r = 0; r < list_.RowCount(); ++r) wanted.Add(list_.CellText(r, Column::Original));
    auto read = fileSystem_.ReadIdentities(directory_, &wanted);
    if (!read || read->files.size() != read->names.Count() ||
        (!read->stamps.empty() && read->stamps.size() != read->files.size())) {
      return;
    }
    const ReadIndex index(read->names);
    files_.assign(static_cast<std::size_t>(list_.RowCount()), 0);
    withStamps_ = !read->stamps.empty();
    if (withStamps_) stamps_.assign(files_.size(), 0);
    for (int r = 0; r < list_.RowCount(); ++r) {
      const std::uint32_t slot = index.Find(list_.CellText(r, Column::Original));
      if (slot == 0) continue;
      // Once only: a second row of the name names an entry that came after
      // the first one's went.
      files_[static_cast<std::size_t>(r)] = std::exchange(read->files[slot - 1], 0);
      if (withStamps_) stamps_[static_cast<std::size_t>(r)] = read->stamps[slot - 1];
    }
    volume_ = read->volume;
    read_ = true;
  }

  void Settle(BatchJournal& journal, GivenNames& given) {
    for (const Waiting& waiting : waiting_) {
      const auto r = static_cast<std::size_t>(waiting.row);
      // Given by the batch while the read went on: the read may show either.
      if (read_ && files_[r] != 0 && given.Contains(journal.OldName(waiting.entry))) files_[r] = 0;
      journal.identities[waiting.entry] =
          Of(waiting.entry, waiting.row, journal.NewName(waiting.entry));
    }
    waiting_.clear();
  }

  // The identity of row r's entry, now named newName as journal entry k;
  // {0, 0} when it cannot be told.
  [[nodiscard]] EntryIdentity Of(std::size_t k, int r, std::string_view newName) {
    const std::uint64_t file = read_ && trust_ != Trust::Distrusted
                                   ? std::exchange(files_[static_cast<std::size_t>(r)], 0)
                                   : 0;
    if (file != 0 && trust_ == Trust::Trusted) {
      told_.push_back(k);
      return Told(r, file);
    }
    const EntryLookup moved = fileSystem_.LookUp(directory_, Text(newName));
    const EntryIdentity found =
        moved.state == EntryLookup::State::Found ? moved.identity : EntryIdentity{};
    if (file != 0 && trust_ == Trust::Untested) {
      const bool agree = found == Told(r, file);
      trust_ = agree ? Trust::Trusted : Trust::Distrusted;
    }
    return found;
  }

  // A file saved editor-style (a new file renamed over its name) after the
  // read and before its rename was renamed by the batch, yet the read told
  // the file before it. So after the renames one more read, of the numbers
  // alone (no look-up per entry), finds every name the read told that now
  // refers to an entry of another number, and the entry it refers to is
  // looked up and becomes the journal's. Such an entry came under the new
  // name while the batch ran: moved there by the batch's own rename (the
  // source replaced), or put there by someone else after that rename. No
  // call tells the two apart short of a look-up per rename, so both are
  // taken: an undo may then move back an entry that stood under the
  // batch's new name at the batch's end, but never one that came after it.
  // A newcomer that got the told number (its old file deleted first, not
  // renamed over) keeps the told identity, whose stamp it does not share:
  // the undo keeps it as replaced.
  void Recheck(BatchJournal& journal) {
    if (told_.empty()) return;
    const auto read = fileSystem_.ReadNumbers(directory_);
    if (!read || read->files.size() != read->names.Count() || read->volume != volume_) return;
    const ReadIndex index(read->names);
    for (const std::size_t k : told_) {
      const std::uint32_t slot = index.Find(journal.NewName(k));
      if (slot == 0) continue;  // gone since: the undo will say so
      const std::uint64_t file = read->files[slot - 1];
      if (file == 0 || file == journal.identities[k].file) continue;
      const EntryLookup now = fileSystem_.LookUp(directory_, Text(journal.NewName(k)));
      if (now.state != EntryLookup::State::Found) continue;
      journal.identities[k] = now.identity;
      corrected_.push_back(k);
    }
  }

 public:
  // The journal entries whose identity Finish found other than the read
  // told, in order.
  [[nodiscard]] const std::vector<std::size_t>& Corrected() const { return corrected_; }

 private:

  // Row r's identity as the read told it, its number being file.
  [[nodiscard]] EntryIdentity Told(int r, std::uint64_t file) const {
    if (!withStamps_) return {volume_, file};
    const std::uint64_t stamp = stamps_[static_cast<std::size_t>(r)];
    return {volume_, file, stamp, stamp != 0};
  }

  FileSystem& fileSystem_;
  const Text& directory_;
  const RenameList& list_;
  // Written by the read alone, and read by the batch once ready_ is set.
  bool read_ = false;
  std::vector<std::uint64_t> files_;  // per row, the number its OriginalName had; 0 for none
  std::vector<std::uint64_t> stamps_;  // per row beside files_, where the read gives them
  bool withStamps_ = false;
  std::uint64_t volume_ = 0;
  std::atomic<bool> ready_{false};
  std::vector<Waiting> waiting_;
  Trust trust_ = Trust::Untested;
  // The journal entries whose identity the read told.
  std::vector<std::size_t> told_;
  std::vector<std::size_t> corrected_;
  std::jthread reader_;  // last: joined before the rest goes
};

// Names for an entry that steps aside while a cycle turns: "~tolvane-"
// and twelve random hexadecimal digits, in the same directory. A name that
// is taken is refused by the rename that never replaces, and the next one
// is tried.
class TemporaryNames {
 public:
  Text Next() {
    if (!seeded_) {
      std::random_device seed;
      random_.seed((std::uint64_t{seed()} << 32) ^ seed());
      seeded_ = true;
    }
    constexpr std::string_view kDigits = "0123456789abcdef";
    Text name(kTemporaryPrefix);
    const std::uint64_t bits = random_();
    for (int digit = 0; digit < 12; ++digit) name += kDigits[(bits >> (4 * digit)) & 0xF];
    return name;
  }

 private:
  static constexpr std::string_view kTemporaryPrefix = "~tolvane-";
  bool seeded_ = false;
  std::mt19937_64 random_;
};

// Names tried for one step aside before the cycle gives up on it.
constexpr int kTemporaryAttempts = 16;

// The batch's renames as RenameOrder takes them: each row's rename, with
// its checks, its Result, its record line and its journal entry, and the
// step aside of a cycle.
class BatchSteps {
 public:
  BatchSteps(const Text& directory, RenameList& list, FileSystem& fileSystem, const TimeSource& now,
             const BatchProgress& progress, const RowCheck& mayRename, BatchOutcome& outcome,
             BatchRecord& record, GivenNames& given, MovedIdentities& identities,
             const SourceRows& sources, HistoryWriter* history)
      : directory_(directory),
        list_(list),
        fileSystem_(fileSystem),
        now_(now),
        progress_(progress),
        mayRename_(mayRename),
        outcome_(outcome),
        record_(record),
        given_(given),
        identities_(identities),
        history_(history),
        programFiles_(fileSystem, outcome.recordPath),
        movers_(sources, list, fileSystem),
        results_(static_cast<std::size_t>(list.RowCount()), RowResult::NotTried) {}

  [[nodiscard]] int MoverOf(int r) { return movers_.MoverOf(r); }

  [[nodiscard]] bool StepAside(int r) {
    oldName_.assign(list_.CellText(r, Column::Original));
    if (given_.Contains(oldName_) || (mayRename_ && !mayRename_(r)) ||
        programFiles_.Holds(directory_, oldName_))
      return false;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
      Text name = temporary_.Next();
      const RenameStatus status = fileSystem_.RenameEntry(directory_, oldName_, name);
      if (status) {
        Recorded(oldName_, name);
        asideRow_ = r;
        asideName_ = std::move(name);
        return true;
      }
      if (status.fault != RenameFault::TargetExists) return false;
    }
    return false;
  }

  void Attempt(int r) {
    oldName_.assign(list_.CellText(r, Column::Original));
    newName_.assign(list_.CellText(r, Column::New));
    RenameStatus status;
    if (r == asideRow_) {
      status = FromAside(r);
    } else if (!list_.RenamedTo(r).empty()) {
      // An entry renamed since the last listing or commit is no longer
      // named by OriginalName: renaming from it again could move somebody
      // else's file. So is a name a batch has given since.
      status.fault = RenameFault::AlreadyRenamed;
    } else if (newName_.empty()) {
      // Nothing was proposed: there is no rename to try, and the user
      // should not read it as one the file system refused.
      status.fault = RenameFault::NoNewName;
    } else if (given_.Contains(oldName_)) {
      status.fault = RenameFault::SourceMissing;
    } else if (mayRename_ && !mayRename_(r)) {
      status.fault = RenameFault::Declined;
    } else if (programFiles_.Holds(directory_, oldName_)) {
      status.fault = RenameFault::ProgramFile;
    } else {
      status = fileSystem_.RenameEntry(directory_, oldName_, newName_);
      if (status) Recorded(oldName_, newName_);
      if (status.fault == RenameFault::LeftAside) LeftAside(r, status);
    }
    if (status) {
      list_.SetRenamedTo(r, newName_);
      if (oldName_ != newName_) Journal(r, newName_);
      list_.SetResult(r, RowOutcome::Renamed);
      results_[static_cast<std::size_t>(r)] = RowResult::Succeeded;
      ++outcome_.succeeded;
    } else {
      const bool unnamed = status.fault == RenameFault::NoNewName;
      list_.SetResult(r, unnamed ? RowOutcome::Unnamed : RowOutcome::Failed);
      outcome_.failures.push_back(status);
      list_.SetResultNote(r, static_cast<std::uint32_t>(outcome_.failures.size()));
      results_[static_cast<std::size_t>(r)] = RowResult::Failed;
      if (unnamed) {
        ++outcome_.withoutNewName;
      } else {
        ++outcome_.failed;
      }
    }
    Progress();
  }

  // One per row up to the last one tried, in row order.
  [[nodiscard]] std::vector<RowResult> TakeResults() {
    while (!results_.empty() && results_.back() == RowResult::NotTried) results_.pop_back();
    return std::move(results_);
  }

 private:
  // The file system stepped the entry aside on its way (a change of case)
  // and could not put it back: it is named so now, which the record, the
  // row (for the commit) and the journal (for the undo) all learn.
  void LeftAside(int r, const RenameStatus& status) {
    const Text aside = CaseStepName(oldName_, status.systemCode);
    Recorded(oldName_, aside);
    list_.SetRenamedTo(r, aside);
    Journal(r, aside);
  }

  // The rest of a cycle for the row that stepped aside: on to its new name,
  // else back to its own one; should both be taken by now, it stays aside
  // and the row says where its entry is.
  RenameStatus FromAside(int r) {
    asideRow_ = -1;
    const RenameStatus status = fileSystem_.RenameEntry(directory_, asideName_, newName_);
    if (status) {
      Recorded(asideName_, newName_);
      return status;
    }
    if (fileSystem_.RenameEntry(directory_, asideName_, oldName_)) {
      Recorded(asideName_, oldName_);
    } else {
      list_.SetRenamedTo(r, asideName_);
      Journal(r, asideName_);
    }
    return status;
  }

  // Reports the rows tried so far from the top: a row waiting for one
  // below holds back the count until it is tried, so every row above the
  // count holds its Result.
  void Progress() {
    const int total = list_.RowCount();
    while (tried_ < total && results_[static_cast<std::size_t>(tried_)] != RowResult::NotTried) {
      ++tried_;
    }
    if (!progress_ || tried_ == reported_) return;
    if (tried_ / kProgressInterval > reported_ / kProgressInterval || tried_ == total) {
      reported_ = tried_;
      progress_(tried_, total);
    }
  }

  void Recorded(const Text& from, const Text& to) {
    record_.Add(now_(), from, to);
    ++outcome_.renamesDone;
  }

  // The journal keeps where each entry went in the batch as one move, its
  // steps through a temporary name taken together, so an undo moves it
  // back in one and orders itself like any batch.
  void Journal(int r, const Text& name) {
    outcome_.journal.Add(oldName_, name);
    given_.AddLatest();
    identities_.Add(outcome_.journal, given_, r);
    if (history_) history_->Add(outcome_.journal, identities_.Settled(outcome_.journal));
  }

  const Text& directory_;
  RenameList& list_;
  FileSystem& fileSystem_;
  const TimeSource& now_;
  const BatchProgress& progress_;
  const RowCheck& mayRename_;
  BatchOutcome& outcome_;
  BatchRecord& record_;
  GivenNames& given_;
  MovedIdentities& identities_;
  HistoryWriter* history_;
  ProgramFiles programFiles_;
  BatchMovers movers_;
  std::vector<RowResult> results_;
  int tried_ = 0;     // the rows from the top that have been tried
  int reported_ = 0;  // tried_ as progress last heard it
  TemporaryNames temporary_;
  int asideRow_ = -1;
  Text asideName_;
  Text oldName_;  // the row's cells as the file system takes them
  Text newName_;
};

}  // namespace

BatchOutcome BatchRename(const Text& directory, RenameList& list, FileSystem& fileSystem,
                         const TimeSource& now, const BatchProgress& progress,
                         const RowCheck& mayRename, const std::stop_token& stop,
                         HistoryWriter* history) {
  BatchOutcome outcome;
  outcome.journal.directory = directory;
  if (history) outcome.journal.id = history->Id();
  // Opened before the first rename: a record file that is a link, a FIFO
  // or a device is refused now, and the renames still go on.
  outcome.recordPath = fileSystem.RecordFilePath();
  BatchRecord record(fileSystem.OpenRecord(outcome.recordPath));
  const int total = list.RowCount();
  outcome.journal.names.starts.reserve(2 * static_cast<std::size_t>(total) + 1);
  outcome.journal.identities.reserve(static_cast<std::size_t>(total));
  // Ends the renames however the loop is left.
  struct RenameScope {
    FileSystem& fileSystem;
    ~RenameScope() { fileSystem.EndRenames(); }
  } scope{fileSystem};
  fileSystem.BeginRenames(directory);
  const FileSystem* caseKeys = fileSystem.IgnoresCase(directory) ? &fileSystem : nullptr;
  GivenNames given(outcome.journal, list, caseKeys);
  MovedIdentities identities(fileSystem, directory, list);
  const SourceRows sources(list, caseKeys);
  BatchSteps steps(directory, list, fileSystem, now, progress, mayRename, outcome, record, given,
                   identities, sources, history);
  RenameOrder order(total);
  if (!order.Run(steps, stop)) {
    outcome.stopped = true;
    // Rows not tried show no word, whatever an earlier batch left there.
    for (int r = 0; r < total; ++r) {
      if (!order.Tried(r)) list.SetResult(r, RowOutcome::None);
    }
  }
  outcome.rows = steps.TakeResults();
  identities.Finish(outcome.journal, given);
  if (history) {
    history->Correct(outcome.journal, identities.Corrected());
    outcome.historyWritten = history->Finish(outcome.journal);
  }
  const bool recordWritten = record.Finish();
  if (outcome.renamesDone == 0) return outcome;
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
