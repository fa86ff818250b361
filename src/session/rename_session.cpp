/*
 * Holds the rows on show with their folder, journals and history, and runs listings, batches and
 * undos on them. Work that may run on another thread goes in three steps: a Prepare call sets
 * busy_ and gives a job, the job runs, and Adopt takes its result and clears busy_. While busy_ is
 * set, calls that would change the rows return without effect, so a prepared job has to reach
 * Adopt even when it was stopped. Undo draws first on the journals of this run, then on the
 * history file. Forecasts are worked out when asked for and kept until the rows or the folder
 * change.
 */
#include "session/rename_session.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "list/moves.h"

namespace tolvane {

RenameSession::RenameSession(FileSystem& fileSystem, TimeSource now)
    : fileSystem_(fileSystem), now_(std::move(now)) {}

bool RenameSession::Choose(const Text& path, bool filesChecked, bool includeHidden) {
  const bool chosen = RunHere(PrepareChoose(path, filesChecked, includeHidden));
  // TakeHistoryWanted answers only after a chosen listing was adopted, so a failed choice does not
  // read the history file again.
  if (TakeHistoryWanted()) ReadHistory();
  return chosen;
}

void RenameSession::SelectFilter(int index, bool includeHidden) {
  RunHere(PrepareFilter(index, includeHidden));
}

void RenameSession::Refresh(bool includeHidden) { RunHere(PrepareRefresh(includeHidden)); }

// Gives null, with busy_ untouched, for an empty path or while another job is out. The job works
// on a copy of listing_, and its lambda holds copies of the arguments, so neither the session's
// state nor the caller's path is touched while it runs.
std::unique_ptr<ListingJob> RenameSession::PrepareChoose(const Text& path, bool filesChecked,
                                                         bool includeHidden) {
  if (path.empty() || busy_) return nullptr;
  busy_ = true;
  auto job = std::make_unique<ListingJob>(
      listing_, [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        return ChooseDirectory(path, filesChecked, includeHidden, state, list, fileSystem);
      });
  job->chooses_ = true;
  return job;
}

std::unique_ptr<ListingJob> RenameSession::PrepareFilter(int index, bool includeHidden) {
  if (index < 0 || busy_) return nullptr;
  busy_ = true;
  ListingState start = listing_;
  // Set on the copy: if the job is stopped, listing_ keeps the filter that matches the rows still
  // on show.
  start.filterIndex = index;
  return std::make_unique<ListingJob>(
      std::move(start), [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        // Qualified, because the member of the same name hides the free function here.
        tolvane::SelectFilter(includeHidden, state, list, fileSystem);
        return true;
      });
}

std::unique_ptr<ListingJob> RenameSession::PrepareRefresh(bool includeHidden) {
  if (listing_.directory.empty() || busy_) return nullptr;
  busy_ = true;
  return std::make_unique<ListingJob>(
      listing_, [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        RefreshListing(includeHidden, state, list, fileSystem);
        return true;
      });
}

// A stopped or empty listing leaves rows, state and failures as they were; otherwise the job's
// contents are moved out, so a job can be adopted only once. The failures go with the old rows,
// whose notes pointed into them. EndBusy comes last, so that folder names held back during the job
// are checked against the generation as it stands after FolderChanged.
bool RenameSession::Adopt(ListingJob& job) {
  const bool adopted = !job.Stopped() && job.listed_;
  if (adopted && job.chooses_) historyWanted_ = true;
  if (adopted) {
    listing_ = std::move(job.state_);
    list_ = std::move(job.list_);
    failures_.clear();
    FolderChanged();
  }
  EndBusy();
  return adopted;
}

// Clears busy_ before handing on the names that arrived during the job; with it still set,
// TakeFolderNames would only put them aside again.
void RenameSession::EndBusy() {
  busy_ = false;
  if (!namesAfterJob_) return;
  auto [generation, names] = std::move(*namesAfterJob_);
  namesAfterJob_.reset();
  static_cast<void>(TakeFolderNames(generation, std::move(names)));
}

bool RenameSession::RunHere(std::unique_ptr<ListingJob> job) {
  if (!job) return false;
  job->Run(fileSystem_);
  return Adopt(*job);
}

// While busy the outcome is the default one, Untouched. The change is announced on rowsWritten
// rather than on Valid, since a pass can be Valid and write nothing: typing a replacement with
// nothing to find does so in the Files kind.
PassOutcome RenameSession::ApplyRule(const ReplaceSettings& settings, ReplaceTrigger trigger) {
  if (busy_) return {};
  PassOutcome outcome = ReplacePreviewPass(settings, trigger, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const InsertSettings& settings) {
  if (busy_) return {};
  PassOutcome outcome = InsertPreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const DeleteSettings& settings) {
  if (busy_) return {};
  PassOutcome outcome = DeletePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const SequenceSettings& settings) {
  if (busy_) return {};
  PassOutcome outcome = SequencePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

MoveOutcome RenameSession::Move(RowMove move, const std::vector<int>& selectedRows) {
  MoveOutcome outcome;
  if (busy_) return outcome;
  outcome.selected = SelectedRowsOf(list_, selectedRows);
  if (outcome.selected.empty()) return outcome;
  outcome.focusList = true;
  // One selected row at the edge holds the whole selection back: with rows 0 and 3 selected, Up
  // moves neither, though the list still gets the focus. Looking at the first or last entry alone
  // relies on SelectedRowsOf giving rows in ascending order.
  const bool stopped = move == RowMove::ToTop || move == RowMove::Up
                           ? outcome.selected.front() == 0
                           : outcome.selected.back() == list_.RowCount() - 1;
  if (stopped) return outcome;
  switch (move) {
    case RowMove::ToTop:
      MoveToTop(list_, outcome.selected, outcome.newRowOf);
      break;
    case RowMove::ToBottom:
      MoveToBottom(list_, outcome.selected, outcome.newRowOf);
      break;
    case RowMove::Up:
      MoveUp(list_, outcome.selected, outcome.newRowOf);
      break;
    case RowMove::Down:
      MoveDown(list_, outcome.selected, outcome.newRowOf);
      break;
  }
  outcome.moved = true;
  RowsChanged();
  return outcome;
}

bool RenameSession::Remove(const std::vector<int>& selectedRows) {
  if (busy_) return false;
  const std::vector<int> selected = SelectedRowsOf(list_, selectedRows);
  if (selected.empty()) return false;
  RemoveSelected(list_, selected);
  RowsChanged();
  return true;
}

void RenameSession::Clear() {
  if (busy_) return;
  ClearList(list_);
  RowsChanged();
}

BatchOutcome RenameSession::Execute(const BatchProgress& progress, const std::stop_token& stop) {
  if (busy_) return {};
  HistoryWriter history = NewBatchHistory();
  BatchOutcome outcome =
      BatchRename(listing_.directory, list_, fileSystem_, now_, progress, {}, stop, &history);
  BatchDone(outcome);
  return outcome;
}

// busy_ is set here, on the caller's thread, before the job exists, because the batch will write
// straight into list_ rather than into a copy as a listing does.
std::unique_ptr<BatchJob> RenameSession::PrepareExecute() {
  if (busy_) return nullptr;
  busy_ = true;
  return std::unique_ptr<BatchJob>(new BatchJob(*this, NewBatchHistory()));
}

HistoryWriter RenameSession::NewBatchHistory() {
  // Kept in a member so that BatchDone enters the batch in history_ under the same time the writer
  // was given.
  batchTime_ = now_();
  return HistoryWriter(fileSystem_, HistoryPath(), NewHistoryId(), listing_.directory, batchTime_);
}

const Text& RenameSession::HistoryPath() {
  if (historyPath_.empty())
    historyPath_ = HistoryPathBeside(fileSystem_.RecordFilePath(), fileSystem_.DirectorySeparator());
  return historyPath_;
}

// Only the batches are taken before load is moved as a whole into historyNote_. A load without a
// note leaves an earlier note standing.
void RenameSession::TakeHistory(HistoryLoad load) {
  history_ = std::move(load.batches);
  if (load.note != HistoryLoad::Note::None) historyNote_ = std::move(load);
}

void RenameSession::ReadHistory() {
  if (busy_) return;
  historyWanted_ = false;
  TakeHistory(LoadHistory(fileSystem_, HistoryPath()));
}

// Answers once for each time the history became wanted. Emptying both lists marks the start of a
// read: what is added or undone from here on is gathered in them and merged by TakeLoadedHistory,
// so call this before the read begins.
std::optional<Text> RenameSession::TakeHistoryWanted() {
  if (!std::exchange(historyWanted_, false)) return std::nullopt;
  historyAdded_.clear();
  historyUndone_.clear();
  return HistoryPath();
}

void RenameSession::TakeLoadedHistory(HistoryLoad load) {
  // The read may have ended before this run's latest batch reached the file.
  for (const HistoryBatch& added : historyAdded_) {
    // Matched by id, so a batch the read did catch is not listed twice: with 5 and 6 read and 6
    // and 7 added meanwhile, only 7 is appended.
    if (std::none_of(load.batches.begin(), load.batches.end(),
                     [&](const HistoryBatch& read) { return read.id == added.id; }))
      load.batches.push_back(added);
  }
  // The file may likewise have been read before an undo was noted in it, which would offer a batch
  // already taken back.
  for (HistoryBatch& read : load.batches) {
    if (std::find(historyUndone_.begin(), historyUndone_.end(), read.id) != historyUndone_.end())
      read.undone = true;
  }
  historyAdded_.clear();
  historyUndone_.clear();
  TakeHistory(std::move(load));
}

void RenameSession::AddToHistory(const HistoryBatch& batch) {
  history_.push_back(batch);
  historyAdded_.push_back(batch);
}

// New batches are appended, so the walk starts at the back. The pointer leads into history_ and
// holds only until that vector changes.
const HistoryBatch* RenameSession::NewestInHistory(const Text& directory) const {
  for (auto batch = history_.rbegin(); batch != history_.rend(); ++batch)
    if (batch->directory == directory && !batch->undone) return &*batch;
  return nullptr;
}

// The returned reference is to the job's own outcome, so the job must outlive its use.
const BatchOutcome& RenameSession::Adopt(BatchJob& job) {
  BatchDone(job.outcome_);
  EndBusy();
  return job.outcome_;
}

void RenameSession::BatchDone(const BatchOutcome& outcome) {
  failures_ = outcome.failures;
  // Only a batch that the file really holds is listed, since undoing it from the history means
  // reading it back by its id. The journal kept below does not depend on this, so undo within this
  // run works even when the history could not be written.
  if (outcome.journal.Count() > 0 && outcome.journal.id != 0 && outcome.historyWritten) {
    AddToHistory({outcome.journal.id, batchTime_, outcome.journal.directory,
                  outcome.journal.Count(), false});
  }
  if (outcome.succeeded > 0) {
    journals_.push_back(outcome.journal);
    FolderChanged();
  } else {
    RowsChanged();
  }
}

bool RenameSession::CanUndo() const {
  if (busy_) return false;
  // This run's latest journal decides alone: if it belongs to another folder the answer is false,
  // whatever the history holds for this one.
  if (!journals_.empty()) return journals_.back().directory == listing_.directory;
  return !listing_.directory.empty() && NewestInHistory(listing_.directory) != nullptr;
}

// Only the newest batch of its folder not yet undone qualifies, because later renames build on the
// names earlier ones left. With batches 4, 7 and 9 in one folder and 9 undone, 7 can be undone and
// 4 cannot. An id of 0 stands for no id.
bool RenameSession::CanUndo(std::uint64_t id) const {
  if (busy_ || id == 0) return false;
  const auto batch = std::find_if(history_.begin(), history_.end(),
                                  [id](const HistoryBatch& b) { return b.id == id; });
  return batch != history_.end() && NewestInHistory(batch->directory) == &*batch;
}

std::optional<UndoOutcome> RenameSession::Undo(const BatchProgress& progress,
                                               const std::stop_token& stop) {
  const std::unique_ptr<UndoJob> job = PrepareUndo();
  if (!job) return std::nullopt;
  job->Run(progress, stop);
  return Adopt(*job);
}

std::unique_ptr<UndoJob> RenameSession::PrepareUndo() {
  if (!CanUndo()) return nullptr;
  if (!journals_.empty()) return UndoFromJournals(journals_.size() - 1);
  busy_ = true;
  // NewestInHistory cannot be null here: with no journals, CanUndo was true only because it found
  // a batch.
  return std::unique_ptr<UndoJob>(
      new UndoJob(*NewestInHistory(listing_.directory), fileSystem_, now_, HistoryPath()));
}

std::unique_ptr<UndoJob> RenameSession::PrepareUndo(std::uint64_t id) {
  if (!CanUndo(id)) return nullptr;
  // A journal still in memory is preferred, as it spares reading the batch back from the file.
  for (std::size_t k = journals_.size(); k-- > 0;)
    if (journals_[k].id == id) return UndoFromJournals(k);
  busy_ = true;
  const auto batch = std::find_if(history_.begin(), history_.end(),
                                  [id](const HistoryBatch& b) { return b.id == id; });
  return std::unique_ptr<UndoJob>(new UndoJob(*batch, fileSystem_, now_, HistoryPath()));
}

// The journal leaves journals_ when the job is made, not when it is done. Whatever a stopped undo
// did not take back returns through UndoDone as outcome.rest, so dropping the job without Adopt
// loses the journal.
std::unique_ptr<UndoJob> RenameSession::UndoFromJournals(std::size_t k) {
  busy_ = true;
  const auto at = journals_.begin() + static_cast<std::ptrdiff_t>(k);
  auto job = std::unique_ptr<UndoJob>(new UndoJob(std::move(*at), fileSystem_, now_, HistoryPath()));
  journals_.erase(at);
  return job;
}

const UndoOutcome& RenameSession::Adopt(UndoJob& job) {
  UndoDone(job.journal_, job.outcome_);
  EndBusy();
  return job.outcome_;
}

void RenameSession::UndoDone(const BatchJournal& journal, const UndoOutcome& outcome) {
  for (HistoryBatch& batch : history_)
    if (batch.id != 0 && batch.id == journal.id) batch.undone = true;
  // Remembered for a history read that may be under way and still show the batch as not undone.
  if (journal.id != 0) historyUndone_.push_back(journal.id);
  // What a stop left is taken back by the next undo, as a batch of its own.
  if (outcome.rest.Count() > 0) {
    journals_.push_back(outcome.rest);
    if (outcome.rest.id != 0)
      AddToHistory({outcome.rest.id, now_(), outcome.rest.directory, outcome.rest.Count(), false});
  }
  // A batch of another folder, taken back from the history, leaves the rows.
  if (journal.directory != listing_.directory) return;
  CommitUndoneRows(list_, outcome.returned, outcome.aside);
  FolderChanged();
}

void RenameSession::CommitSucceededRows() {
  if (busy_) return;
  tolvane::CommitSucceededRows(list_);
  RowsChanged();
}

// A row's note is a 1-based index into failures_, with 0 for no failure: note 3 means
// failures_[2]. A note beyond the end gives nothing.
std::optional<RenameStatus> RenameSession::FailureOf(int row) const {
  const std::uint32_t note = list_.ResultNote(row);
  if (note == 0 || note > failures_.size()) return std::nullopt;
  return failures_[note - 1];
}

// Names read for an earlier generation, or arriving when names are already held, are dropped.
// During a job they are put aside and the result is false; EndBusy offers them again, and the
// generation is checked anew because the job may have changed the folder.
bool RenameSession::TakeFolderNames(std::uint64_t generation, FolderNames names) {
  if (generation != folderGeneration_ || folderNames_) return false;
  if (busy_) {
    namesAfterJob_.emplace(generation, std::move(names));
    return false;
  }
  folderNames_.emplace(std::move(names));
  RowsChanged();
  return true;
}

// row must be a valid row index; it is not checked. The reference lasts only until the forecast is
// worked out again.
const RowForecast& RenameSession::ForecastOf(int row) {
  return CurrentForecast()[static_cast<std::size_t>(row)];
}

int RenameSession::FailingCount() { return tolvane::FailingCount(CurrentForecast()); }

int RenameSession::RowsWithoutNewName() { return tolvane::UnnamedCount(CurrentForecast()); }

// Rows that need no look-up in the folder are forecast alone. Otherwise the folder's names are
// needed: with a folderReader_ they are asked for and a forecast without them serves meanwhile,
// and without one they are read on the spot.
const std::vector<RowForecast>& RenameSession::CurrentForecast() {
  if (!forecast_) {
    // One walk over the rows: nothing below changes a NewName.
    const bool looksUpNames = ForecastLooksUpNames(list_);
    if (!folderNames_ && looksUpNames) {
      if (folderReader_) {
        // One request per generation: further forecasts made before the names arrive do not start
        // another read.
        if (folderAsked_ != folderGeneration_) {
          folderAsked_ = folderGeneration_;
          folderReader_(listing_.directory, folderGeneration_);
        }
        forecast_ = ForecastAlone(list_, fileSystem_);
        return *forecast_;
      }
      folderNames_.emplace(ReadFolderNames(fileSystem_, listing_.directory));
      // A basis is built from the folder's names, so one made before this read no longer fits.
      basis_.reset();
    }
    if (!looksUpNames) {
      forecast_ = ForecastAlone(list_, fileSystem_);
      return *forecast_;
    }
    FolderNames* folder = folderNames_ ? &*folderNames_ : nullptr;
    // The basis outlives single forecasts, so that a change of new names alone need not rebuild
    // it; programFiles_ is made once and serves later bases too.
    if (!basis_) {
      if (!programFiles_) programFiles_.emplace(fileSystem_, fileSystem_.RecordFilePath());
      // Asked of the file system only where the rows are folders.
      const bool foldersStay = listing_.kind == ListingKind::Folders &&
                               fileSystem_.EmptiesRenamedFolders(listing_.directory);
      basis_.emplace(list_, folder, fileSystem_, &*programFiles_, listing_.directory,
                     foldersStay);
    }
    forecast_ = ForecastBatch(list_, folder, *basis_, fileSystem_);
  }
  return *forecast_;
}

BatchJob::BatchJob(RenameSession& session, HistoryWriter history)
    : session_(session), board_(session.list_), history_(std::move(history)) {}

// Writes into the session's own rows, so the session must outlive the job. Meanwhile the window
// reads outcomes from board_, which each progress call brings up to date, and not from the list.
void BatchJob::Run() {
  RenameList& list = session_.list_;
  outcome_ = BatchRename(
      session_.listing_.directory, list, session_.fileSystem_, session_.now_,
      [&](int done, int) { board_.Publish(list, done); }, {}, stop_.get_token(), &history_);
}

UndoJob::UndoJob(BatchJournal journal, FileSystem& fileSystem, TimeSource now, Text historyPath)
    : journal_(std::move(journal)),
      fileSystem_(fileSystem),
      now_(std::move(now)),
      total_(static_cast<int>(journal_.Count())),
      historyPath_(std::move(historyPath)) {}

// Until Run reads the file, only the folder and the number of renames are known. The folder is set
// now because UndoDone compares it with the one on show even if the file cannot be read.
UndoJob::UndoJob(const HistoryBatch& batch, FileSystem& fileSystem, TimeSource now,
                 Text historyPath)
    : fileSystem_(fileSystem),
      now_(std::move(now)),
      historyId_(batch.id),
      total_(static_cast<int>(batch.renames)),
      historyPath_(std::move(historyPath)) {
  journal_.directory = batch.directory;
}

void UndoJob::Run(const BatchProgress& progress, const std::stop_token& stop) {
  // Only a job made from the history has to fetch its journal. If the file cannot be read or lacks
  // the id, journal_ stays as the constructor left it, with no renames to take back.
  if (historyId_ != 0) {
    const FileSystem::FileRead read = fileSystem_.ReadHistory(historyPath_);
    if (read.state == FileSystem::FileRead::State::Read) {
      const HistoryContents contents = ParseHistory(read.text);
      if (auto journal = HistoryJournal(read.text, contents, historyId_))
        journal_ = std::move(*journal);
    }
  }
  // Sized before the first Done() that lets another thread read it.
  wentBack_.assign(journal_.Count(), 0);
  // Joins the caller's token to the job's own stop source, so a stop from either side ends the
  // undo. A token already stopped takes effect at once.
  std::stop_callback stopAsked(stop, [this] { stop_.request_stop(); });
  int published = 0;
  outcome_ = UndoBatch(
      journal_, fileSystem_, now_,
      [&](int done, int total, const RenameList& back) {
        for (; published < done; ++published)
          wentBack_[static_cast<std::size_t>(published)] =
              back.Outcome(published) == RowOutcome::Renamed ? 1 : 0;
        // Stored with release after the entries below done are written, so a thread that loads
        // done_ with acquire may read those entries. Going from 3 to 5 fills entries 3 and 4
        // first.
        done_.store(done, std::memory_order_release);
        if (progress) progress(done, total);
      },
      stop_.get_token());
  // The result is ignored because the files already have their old names back; a history that
  // cannot be updated does not change the outcome.
  if (journal_.Count() > 0 && !historyPath_.empty())
    static_cast<void>(NoteUndone(fileSystem_, historyPath_, journal_, outcome_.rest, now_()));
}

}  // namespace tolvane
