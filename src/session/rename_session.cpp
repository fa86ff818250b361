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
                                                         bool includeHidden) const {
  if (path.empty()) return nullptr;
  return std::make_unique<ListingJob>(
      listing_, [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        return ChooseDirectory(path, filesChecked, includeHidden, state, list, fileSystem);
      });
}

std::unique_ptr<ListingJob> RenameSession::PrepareFilter(int index, bool includeHidden) const {
  if (index < 0) return nullptr;
  ListingState start = listing_;
  start.filterIndex = index;
  return std::make_unique<ListingJob>(
      std::move(start), [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        tolvane::SelectFilter(includeHidden, state, list, fileSystem);
        return true;
      });
}

std::unique_ptr<ListingJob> RenameSession::PrepareRefresh(bool includeHidden) const {
  if (listing_.directory.empty()) return nullptr;
  return std::make_unique<ListingJob>(
      listing_, [=](ListingState& state, RenameList& list, FileSystem& fileSystem) {
        RefreshListing(includeHidden, state, list, fileSystem);
        return true;
      });
}

bool RenameSession::Adopt(ListingJob& job) {
  if (job.Stopped() || !job.listed_) return false;
  listing_ = std::move(job.state_);
  list_ = std::move(job.list_);
  failures_.clear();
  FolderChanged();
  return true;
}

bool RenameSession::RunHere(std::unique_ptr<ListingJob> job) {
  if (!job) return false;
  job->Run(fileSystem_);
  return Adopt(*job);
}

PassOutcome RenameSession::ApplyRule(const ReplaceSettings& settings, ReplaceTrigger trigger) {
  PassOutcome outcome = ReplacePreviewPass(settings, trigger, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const InsertSettings& settings) {
  PassOutcome outcome = InsertPreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const DeleteSettings& settings) {
  PassOutcome outcome = DeletePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const SequenceSettings& settings) {
  PassOutcome outcome = SequencePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) NewNamesChanged();
  return outcome;
}

MoveOutcome RenameSession::Move(RowMove move, const std::vector<int>& selectedRows) {
  MoveOutcome outcome;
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
  const std::vector<int> selected = SelectedRowsOf(list_, selectedRows);
  if (selected.empty()) return false;
  RemoveSelected(list_, selected);
  RowsChanged();
  return true;
}

void RenameSession::Clear() {
  ClearList(list_);
  RowsChanged();
}

BatchOutcome RenameSession::Execute(const BatchProgress& progress, const std::stop_token& stop) {
  BatchOutcome outcome =
      BatchRename(listing_.directory, list_, fileSystem_, now_, progress, {}, stop);
  failures_ = outcome.failures;
  if (outcome.succeeded > 0) {
    journals_.push_back(outcome.journal);
    FolderChanged();
  } else {
    RowsChanged();
  }
  return outcome;
}

bool RenameSession::CanUndo() const {
  return !journals_.empty() && journals_.back().directory == listing_.directory;
}

std::optional<UndoOutcome> RenameSession::Undo() {
  if (!CanUndo()) return std::nullopt;
  const BatchJournal journal = std::move(journals_.back());
  journals_.pop_back();
  UndoOutcome outcome = UndoBatch(journal, fileSystem_, now_);
  CommitUndoneRows(list_, outcome.returned);
  FolderChanged();
  return outcome;
}

void RenameSession::CommitSucceededRows() {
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
  folderNames_.emplace(std::move(names));
  RowsChanged();
  return true;
}

const RowForecast& RenameSession::ForecastOf(int row) {
  return CurrentForecast()[static_cast<std::size_t>(row)];
}

int RenameSession::FailingCount() { return tolvane::FailingCount(CurrentForecast()); }

int RenameSession::RowsWithoutNewName() const {
  int count = 0;
  for (int row = 0; row < list_.RowCount(); ++row)
    count += list_.CellText(row, Column::New).empty() ? 1 : 0;
  return count;
}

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

}  // namespace tolvane
