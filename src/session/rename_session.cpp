#include "session/rename_session.h"

#include <cstddef>
#include <utility>

#include "list/moves.h"

namespace tolvane {

RenameSession::RenameSession(FileSystem& fileSystem, TimeSource now)
    : fileSystem_(fileSystem), now_(std::move(now)) {}

bool RenameSession::Choose(const Text& path, bool filesChecked, bool includeHidden) {
  return RunHere(PrepareChoose(path, filesChecked, includeHidden));
}

void RenameSession::SelectFilter(int index, bool includeHidden) {
  RunHere(PrepareFilter(index, includeHidden));
}

void RenameSession::Refresh(bool includeHidden) { RunHere(PrepareRefresh(includeHidden)); }

std::unique_ptr<ListingJob> RenameSession::PrepareChoose(const Text& path, bool filesChecked,
                                                         bool includeHidden) {
  if (path.empty() || busy_) return nullptr;
  busy_ = true;
  return std::make_unique<ListingJob>(
      listing_, [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        return ChooseDirectory(path, filesChecked, includeHidden, state, list, fileSystem);
      });
}

std::unique_ptr<ListingJob> RenameSession::PrepareFilter(int index, bool includeHidden) {
  if (index < 0 || busy_) return nullptr;
  busy_ = true;
  ListingState start = listing_;
  start.filterIndex = index;
  return std::make_unique<ListingJob>(
      std::move(start), [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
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

bool RenameSession::Adopt(ListingJob& job) {
  const bool adopted = !job.Stopped() && job.listed_;
  if (adopted) {
    listing_ = std::move(job.state_);
    list_ = std::move(job.list_);
    failures_.clear();
    FolderChanged();
  }
  EndBusy();
  return adopted;
}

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
  BatchOutcome outcome =
      BatchRename(listing_.directory, list_, fileSystem_, now_, progress, {}, stop);
  BatchDone(outcome);
  return outcome;
}

std::unique_ptr<BatchJob> RenameSession::PrepareExecute() {
  if (busy_) return nullptr;
  busy_ = true;
  return std::unique_ptr<BatchJob>(new BatchJob(*this));
}

const BatchOutcome& RenameSession::Adopt(BatchJob& job) {
  BatchDone(job.outcome_);
  EndBusy();
  return job.outcome_;
}

void RenameSession::BatchDone(const BatchOutcome& outcome) {
  failures_ = outcome.failures;
  if (outcome.succeeded > 0) {
    journals_.push_back(outcome.journal);
    FolderChanged();
  } else {
    RowsChanged();
  }
}

bool RenameSession::CanUndo() const {
  return !busy_ && !journals_.empty() && journals_.back().directory == listing_.directory;
}

std::optional<UndoOutcome> RenameSession::Undo(const BatchProgress& progress,
                                               const std::stop_token& stop) {
  if (!CanUndo()) return std::nullopt;
  BatchJournal journal = std::move(journals_.back());
  journals_.pop_back();
  UndoOutcome outcome =
      UndoBatch(journal, fileSystem_, now_,
                progress ? [&](int done, int total, const RenameList&) { progress(done, total); }
                         : UndoProgress(),
                stop);
  UndoDone(outcome);
  return outcome;
}

std::unique_ptr<UndoJob> RenameSession::PrepareUndo() {
  if (!CanUndo()) return nullptr;
  busy_ = true;
  auto job = std::unique_ptr<UndoJob>(new UndoJob(std::move(journals_.back()), fileSystem_, now_));
  journals_.pop_back();
  return job;
}

const UndoOutcome& RenameSession::Adopt(UndoJob& job) {
  UndoDone(job.outcome_);
  EndBusy();
  return job.outcome_;
}

void RenameSession::UndoDone(const UndoOutcome& outcome) {
  // What a stop left is taken back by the next undo, as a batch of its own.
  if (outcome.rest.Count() > 0) journals_.push_back(outcome.rest);
  CommitUndoneRows(list_, outcome.returned);
  FolderChanged();
}

void RenameSession::CommitSucceededRows() {
  if (busy_) return;
  tolvane::CommitSucceededRows(list_);
  RowsChanged();
}

std::optional<RenameStatus> RenameSession::FailureOf(int row) const {
  const std::uint32_t note = list_.ResultNote(row);
  if (note == 0 || note > failures_.size()) return std::nullopt;
  return failures_[note - 1];
}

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

const RowForecast& RenameSession::ForecastOf(int row) {
  return CurrentForecast()[static_cast<std::size_t>(row)];
}

int RenameSession::FailingCount() { return tolvane::FailingCount(CurrentForecast()); }

int RenameSession::RowsWithoutNewName() { return tolvane::UnnamedCount(CurrentForecast()); }

const std::vector<RowForecast>& RenameSession::CurrentForecast() {
  if (!forecast_) {
    if (!folderNames_ && ForecastLooksUpNames(list_)) {
      if (folderReader_) {
        if (folderAsked_ != folderGeneration_) {
          folderAsked_ = folderGeneration_;
          folderReader_(listing_.directory, folderGeneration_);
        }
        forecast_ = ForecastAlone(list_, fileSystem_);
        return *forecast_;
      }
      folderNames_.emplace(ReadFolderNames(fileSystem_, listing_.directory));
      basis_.reset();
    }
    if (!ForecastLooksUpNames(list_)) {
      forecast_ = ForecastAlone(list_, fileSystem_);
      return *forecast_;
    }
    FolderNames* folder = folderNames_ ? &*folderNames_ : nullptr;
    if (!basis_) basis_.emplace(list_, folder, fileSystem_);
    forecast_ = ForecastBatch(list_, folder, *basis_, fileSystem_);
  }
  return *forecast_;
}

BatchJob::BatchJob(RenameSession& session) : session_(session), board_(session.list_) {}

void BatchJob::Run() {
  RenameList& list = session_.list_;
  outcome_ = BatchRename(
      session_.listing_.directory, list, session_.fileSystem_, session_.now_,
      [&](int done, int) { board_.Publish(list, done); }, {}, stop_.get_token());
}

UndoJob::UndoJob(BatchJournal journal, FileSystem& fileSystem, TimeSource now)
    : journal_(std::move(journal)),
      fileSystem_(fileSystem),
      now_(std::move(now)),
      wentBack_(journal_.Count(), 0) {}

void UndoJob::Run() {
  int published = 0;
  outcome_ = UndoBatch(
      journal_, fileSystem_, now_,
      [&](int done, int, const RenameList& back) {
        for (; published < done; ++published)
          wentBack_[static_cast<std::size_t>(published)] =
              back.Outcome(published) == RowOutcome::Renamed ? 1 : 0;
        done_.store(done, std::memory_order_release);
      },
      stop_.get_token());
}

}  // namespace tolvane
