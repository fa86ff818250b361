#include "session/rename_session.h"

#include <cstddef>
#include <utility>

#include "list/moves.h"

namespace tolvane {
namespace {

// Where each row goes when move runs over rowCount rows with selected
// (ascending, not empty) selected, as the moves place the pairs.
std::vector<int> NewRowsOf(RowMove move, int rowCount, const std::vector<int>& selected) {
  std::vector<int> newRowOf(static_cast<std::size_t>(rowCount));
  std::vector<bool> isSelected(static_cast<std::size_t>(rowCount), false);
  for (const int r : selected) isSelected[static_cast<std::size_t>(r)] = true;
  const auto at = [&](int r) -> int& { return newRowOf[static_cast<std::size_t>(r)]; };
  const auto selectedAt = [&](int r) { return isSelected[static_cast<std::size_t>(r)]; };
  const int count = static_cast<int>(selected.size());
  switch (move) {
    case RowMove::ToTop: {
      // An unselected row moves down by the selected rows below it.
      int selectedBelow = count;
      for (int r = 0, rank = 0; r < rowCount; ++r) {
        if (selectedAt(r)) {
          at(r) = rank++;
          --selectedBelow;
        } else {
          at(r) = r + selectedBelow;
        }
      }
      break;
    }
    case RowMove::ToBottom:
      for (int r = 0, rank = 0; r < rowCount; ++r) {
        at(r) = selectedAt(r) ? rowCount - count + rank : r - rank;
        if (selectedAt(r)) ++rank;
      }
      break;
    case RowMove::Up:
      for (int r = 0; r < rowCount; ++r) at(r) = r;
      for (int r = 1; r < rowCount; ++r) {
        if (!selectedAt(r) || selectedAt(r - 1)) continue;
        int end = r;
        while (end + 1 < rowCount && selectedAt(end + 1)) ++end;
        for (int k = r; k <= end; ++k) at(k) = k - 1;
        at(r - 1) = end;  // the row above the run goes to its lower end
      }
      break;
    case RowMove::Down:
      for (int r = 0; r < rowCount; ++r) at(r) = r;
      for (int r = rowCount - 1; r-- > 0;) {
        if (!selectedAt(r) || selectedAt(r + 1)) continue;
        int start = r;
        while (start > 0 && selectedAt(start - 1)) --start;
        for (int k = start; k <= r; ++k) at(k) = k + 1;
        at(r + 1) = start;  // the row below the run goes to its upper end
      }
      break;
  }
  return newRowOf;
}

}  // namespace

RenameSession::RenameSession(FileSystem& fileSystem, TimeSource now)
    : fileSystem_(fileSystem), now_(std::move(now)) {}

bool RenameSession::Choose(const Text& path, bool filesChecked, bool includeHidden) {
  if (path.empty()) return false;
  const bool chosen =
      ChooseDirectory(path, filesChecked, includeHidden, listing_, list_, fileSystem_);
  FolderChanged();
  return chosen;
}

void RenameSession::SelectFilter(int index, bool includeHidden) {
  if (index < 0) return;
  listing_.filterIndex = index;
  tolvane::SelectFilter(includeHidden, listing_, list_, fileSystem_);
  FolderChanged();
}

void RenameSession::Refresh(bool includeHidden) {
  if (listing_.directory.empty()) return;
  RefreshListing(includeHidden, listing_, list_, fileSystem_);
  FolderChanged();
}

PassOutcome RenameSession::ApplyRule(const ReplaceSettings& settings, ReplaceTrigger trigger) {
  PassOutcome outcome = ReplacePreviewPass(settings, trigger, listing_.kind, list_);
  if (outcome.rowsWritten) RowsChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const InsertSettings& settings) {
  PassOutcome outcome = InsertPreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) RowsChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const DeleteSettings& settings) {
  PassOutcome outcome = DeletePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) RowsChanged();
  return outcome;
}

PassOutcome RenameSession::ApplyRule(const SequenceSettings& settings) {
  PassOutcome outcome = SequencePreviewPass(settings, listing_.kind, list_);
  if (outcome.rowsWritten) RowsChanged();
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
  outcome.newRowOf = NewRowsOf(move, list_.RowCount(), outcome.selected);
  switch (move) {
    case RowMove::ToTop:
      MoveToTop(list_, outcome.selected);
      break;
    case RowMove::ToBottom:
      MoveToBottom(list_, outcome.selected);
      break;
    case RowMove::Up:
      MoveUp(list_, outcome.selected);
      break;
    case RowMove::Down:
      MoveDown(list_, outcome.selected);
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
      folderNames_.emplace(fileSystem_.ReadNames(listing_.directory));
    }
    forecast_ = ForecastBatch(list_, folderNames_ ? &*folderNames_ : nullptr, fileSystem_);
  }
  return *forecast_;
}

}  // namespace tolvane
