#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "exec/batch_journal.h"
#include "exec/batch_rename.h"
#include "exec/folder_names.h"
#include "exec/forecast.h"
#include "exec/history.h"
#include "exec/undo.h"
#include "list/listing.h"
#include "list/rename_list.h"
#include "rules/delete_rule.h"
#include "rules/insert_rule.h"
#include "rules/pass_outcome.h"
#include "rules/replace_rule.h"
#include "rules/sequence_rule.h"
#include "session/listing_job.h"
#include "session/session_jobs.h"
#include "text/text.h"

namespace tolvane {

class FileSystem;

// The four row moves of the buttons beside the list.
enum class RowMove { ToTop, ToBottom, Up, Down };

// What a move did: where the moved rows stand now, and whether the list
// should take the keyboard focus.
struct MoveOutcome {
  bool focusList = false;     // at least one row was selected
  bool moved = false;         // some row changed its place
  std::vector<int> selected;  // the selected rows' places afterwards, ascending
  // Where each row's OriginalName and NewName went: newRowOf[old] == new.
  // Empty when nothing moved.
  std::vector<int> newRowOf;
};

// One window's work on one list: the rows, the folder they were listed
// from, the batches that can be taken back and what the next batch will do
// with each row. The window reads its controls, calls one operation and
// shows what it returns; each operation keeps the rest consistent (a new
// listing, a batch or an undo drops the folder's names the forecast read;
// every change of the rows makes the forecast be worked out again when it
// is next asked for).
//
// Selection is the window's: an operation that needs it takes the selected
// rows as ascending indexes.
//
// Threads: the session belongs to the thread that made it (the window's).
// Long work runs as a job (ListingJob, BatchJob, UndoJob): prepared here,
// run on another thread, adopted here. From a job's Prepare to its Adopt
// the session is Busy: it refuses every operation that would change its
// rows (it does nothing and returns an empty outcome), and starts no
// second job; reading the rows and the forecast stays allowed.
class RenameSession {
 public:
  RenameSession(FileSystem& fileSystem, TimeSource now);
  RenameSession(const RenameSession&) = delete;
  RenameSession& operator=(const RenameSession&) = delete;
  ~RenameSession() = default;

  // A job prepared and not yet adopted.
  [[nodiscard]] bool Busy() const { return busy_; }

  [[nodiscard]] const RenameList& List() const { return list_; }
  [[nodiscard]] const ListingState& Listing() const { return listing_; }

  // Listing. Choose returns false and changes nothing for an empty path
  // (a cancelled chooser); otherwise as ChooseDirectory. SelectFilter lists
  // for FilterCombo item index (a negative one does nothing). Refresh lists
  // the chosen directory again; nothing before one is chosen.
  bool Choose(const Text& path, bool filesChecked, bool includeHidden);
  void SelectFilter(int index, bool includeHidden);
  void Refresh(bool includeHidden);

  // The same listings as jobs to run apart (ListingJob::Run, on any thread,
  // while the session goes on as it is) and then Adopt; nothing where the
  // call above would change nothing, or while Busy.
  [[nodiscard]] std::unique_ptr<ListingJob> PrepareChoose(const Text& path, bool filesChecked,
                                                          bool includeHidden);
  [[nodiscard]] std::unique_ptr<ListingJob> PrepareFilter(int index, bool includeHidden);
  [[nodiscard]] std::unique_ptr<ListingJob> PrepareRefresh(bool includeHidden);
  // Takes a job's rows and listing state in place of the current ones; a
  // stopped job, or one that found nothing to list, changes nothing.
  // True when the rows were replaced. Ends Busy.
  bool Adopt(ListingJob& job);

  // One rule's preview pass over the rows, as the rule's function says.
  PassOutcome ApplyRule(const ReplaceSettings& settings, ReplaceTrigger trigger);
  PassOutcome ApplyRule(const InsertSettings& settings);
  PassOutcome ApplyRule(const DeleteSettings& settings);
  PassOutcome ApplyRule(const SequenceSettings& settings);

  // Rows. Move runs MoveToTop, MoveToBottom, MoveUp or MoveDown on the
  // selected rows. Remove deletes the given rows; false when there is none.
  MoveOutcome Move(RowMove move, const std::vector<int>& selectedRows);
  bool Remove(const std::vector<int>& selectedRows);
  void Clear();

  // Runs BatchRename over the rows in the chosen directory. A batch that
  // renamed something can be taken back by Undo, and the folder's names
  // are read again for the next forecast. progress and stop as BatchRename
  // takes them: a stopped batch is taken back by Undo like any other.
  BatchOutcome Execute(const BatchProgress& progress = {}, const std::stop_token& stop = {});
  // The same batch as a job (BatchJob::Run on another thread, then Adopt);
  // nothing while Busy.
  [[nodiscard]] std::unique_ptr<BatchJob> PrepareExecute();
  // Takes the finished batch's outcome as Execute would; ends Busy.
  const BatchOutcome& Adopt(BatchJob& job);

  // True when the latest batch not yet taken back ran in the directory now
  // chosen; a batch elsewhere waits until its directory is chosen again.
  // With no batch of this run left, the chosen directory's latest batch in
  // the history (of an earlier run) is the one to take back.
  [[nodiscard]] bool CanUndo() const;
  // Takes the latest batch back (UndoBatch) and commits the rows as
  // CommitUndoneRows does; nothing when CanUndo is false. A stopped undo
  // leaves the renames it did not try to be taken back by the next Undo.
  std::optional<UndoOutcome> Undo(const BatchProgress& progress = {},
                                  const std::stop_token& stop = {});
  // The same undo as a job (UndoJob::Run on another thread, then Adopt);
  // nothing when CanUndo is false.
  [[nodiscard]] std::unique_ptr<UndoJob> PrepareUndo();
  // Takes the finished undo's outcome as Undo would; ends Busy.
  const UndoOutcome& Adopt(UndoJob& job);

  // The history: every batch the history file holds, of this run and of
  // earlier ones, oldest first, as a folder's choice last read it (or
  // ReadHistory) and this run's batches and undos have changed it since.
  [[nodiscard]] const std::vector<HistoryBatch>& History() const { return history_; }
  // Reads the history file again now; what it had to say waits in
  // TakeHistoryNote.
  void ReadHistory();
  // A folder chosen is when its batches of earlier runs are offered: after
  // a choice has been adopted, the history's path once, for a read apart
  // from the window's thread (LoadHistory) that TakeLoadedHistory then
  // brings in; nothing otherwise. The read may take a while on a long
  // history, so the rows are shown without waiting for it; no batch or
  // undo may write the history while it runs.
  [[nodiscard]] std::optional<Text> TakeHistoryWanted();
  // A read begun at TakeHistoryWanted: the file's batches, with what this
  // session's batches and undos have done since that read began.
  void TakeLoadedHistory(HistoryLoad load);
  // What the latest read of the history file had to say (damage set
  // aside, a file that cannot be read), once.
  [[nodiscard]] std::optional<HistoryLoad> TakeHistoryNote() { return std::exchange(historyNote_, {}); }
  // Whether batch id can be taken back now: the newest of its folder not
  // yet taken back, whichever folder is chosen.
  [[nodiscard]] bool CanUndo(std::uint64_t id) const;
  // Takes batch id back as PrepareUndo does; nothing when CanUndo(id) is
  // false. A folder other than the chosen one leaves the rows as they are.
  [[nodiscard]] std::unique_ptr<UndoJob> PrepareUndo(std::uint64_t id);
  // Where the history file lives: beside the record file.
  [[nodiscard]] const Text& HistoryPath();

  // A mode switch: CommitSucceededRows on the rows.
  void CommitSucceededRows();

  // Who reads the folder's names for the forecast. Without a reader the
  // session reads them itself when a forecast first needs them; with one,
  // it asks the reader once per folder (generation tells the folder) and,
  // until TakeFolderNames brings them, forecasts only what rows show on
  // their own (ForecastAlone): no mark that the names could contradict.
  using FolderReader = std::function<void(const Text& directory, std::uint64_t generation)>;
  void ReadFolderNamesApart(FolderReader reader) { folderReader_ = std::move(reader); }
  // Names read for generation (ReadFolderNames); ignored when the folder
  // has changed since. While Busy they wait for the job's end, whose Adopt
  // takes them unless the job changed the folder.
  // True when the forecast changed.
  bool TakeFolderNames(std::uint64_t generation, FolderNames names);

  // What the next batch will do with row (0..RowCount-1), worked out for
  // every row at the first question after a change.
  [[nodiscard]] const RowForecast& ForecastOf(int row);
  // Rows the next batch will fail (rows already done by an earlier batch,
  // and rows without a new name, are not counted).
  [[nodiscard]] int FailingCount();
  // Rows the next batch will not try because their NewName is empty: no
  // rule has proposed a name for them (rows already done are not counted).
  [[nodiscard]] int RowsWithoutNewName();

  // Why the latest batch failed row, as the file system said; nothing for
  // a row whose Result is no failure of that batch.
  [[nodiscard]] std::optional<RenameStatus> FailureOf(int row) const;
  // The system's own words for a failure's error number.
  [[nodiscard]] Text SystemMessage(int systemCode) const {
    return fileSystem_.SystemMessage(systemCode);
  }

 private:
  // Called after every change of the rows; a pass changes NewName alone,
  // which leaves what the forecast found of the other names as it was; a
  // listing, a batch or an undo also changed what the folder holds, or
  // which folder it is.
  void NewNamesChanged() { forecast_.reset(); }
  void RowsChanged() {
    forecast_.reset();
    basis_.reset();
  }
  void FolderChanged() {
    folderNames_.reset();
    ++folderGeneration_;
    RowsChanged();
  }
  const std::vector<RowForecast>& CurrentForecast();
  // Runs a listing job on this thread and adopts it; false without one.
  bool RunHere(std::unique_ptr<ListingJob> job);
  // What every batch and every undo leaves behind, whichever way it ran.
  void BatchDone(const BatchOutcome& outcome);
  void UndoDone(const BatchJournal& journal, const UndoOutcome& outcome);
  // The history a new batch writes as it goes.
  [[nodiscard]] HistoryWriter NewBatchHistory();
  void TakeHistory(HistoryLoad load);
  void AddToHistory(const HistoryBatch& batch);
  // The job now running is over: folder names that came meanwhile are taken.
  void EndBusy();

  FileSystem& fileSystem_;
  TimeSource now_;
  RenameList list_;
  ListingState listing_;
  // The names in the chosen directory, read when a forecast first needs them.
  std::optional<FolderNames> folderNames_;
  FolderReader folderReader_;
  std::uint64_t folderGeneration_ = 1;  // changes with what the folder holds
  std::uint64_t folderAsked_ = 0;       // the generation the reader was asked for
  std::optional<std::vector<RowForecast>> forecast_;
  // What the forecast found of the OriginalNames and of the names batches
  // gave, kept from one pass to the next.
  std::optional<ForecastBasis> basis_;
  // The record's and the history's files, which the forecast marks as the
  // batch refuses them; made with the first forecast that reads names.
  std::optional<ProgramFiles> programFiles_;
  // The latest batch's failures, which the rows' ResultNotes point into.
  std::vector<RenameStatus> failures_;
  // Batches not yet taken back, the latest last.
  std::vector<BatchJournal> journals_;
  std::vector<HistoryBatch> history_;
  // What this session did to history_ since the read apart began, for
  // TakeLoadedHistory: batches added, batches taken back.
  std::vector<HistoryBatch> historyAdded_;
  std::vector<std::uint64_t> historyUndone_;
  bool historyWanted_ = false;
  std::optional<HistoryLoad> historyNote_;
  Text historyPath_;
  DateTime batchTime_;  // the latest batch's start, as its history has it
  // The newest batch of directory still to be taken back in history_.
  [[nodiscard]] const HistoryBatch* NewestInHistory(const Text& directory) const;
  [[nodiscard]] std::unique_ptr<UndoJob> UndoFromJournals(std::size_t k);
  bool busy_ = false;
  // Folder names that came while a job ran, for its end.
  std::optional<std::pair<std::uint64_t, FolderNames>> namesAfterJob_;

  friend class BatchJob;
};

}  // namespace tolvane
