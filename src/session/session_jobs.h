#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "exec/batch_journal.h"
#include "exec/batch_rename.h"
#include "exec/history.h"
#include "exec/undo.h"
#include "session/batch_board.h"

namespace tolvane {

class RenameSession;

// A batch over the session's rows, prepared by RenameSession::PrepareExecute
// on the window's thread, run on a thread of its own and taken back by
// RenameSession::Adopt on the window's thread. The session is busy from
// Prepare to Adopt: nothing but Run writes its rows meanwhile, and the
// window reads them through Board() alone. Run once, on one thread; Stop,
// Board and StopAsked from any.
class BatchJob {
 public:
  BatchJob(const BatchJob&) = delete;
  BatchJob& operator=(const BatchJob&) = delete;
  ~BatchJob() = default;

  // Renames the rows as BatchRename does; a stop lets the rename in flight
  // finish and tries no further row.
  void Run();
  void Stop() { stop_.request_stop(); }
  [[nodiscard]] bool StopAsked() const { return stop_.stop_requested(); }
  // The rows' Results as far as the batch has published them.
  [[nodiscard]] const BatchBoard& Board() const { return board_; }
  // The whole outcome, once Run has returned.
  [[nodiscard]] const BatchOutcome& Outcome() const { return outcome_; }

 private:
  friend class RenameSession;
  BatchJob(RenameSession& session, HistoryWriter history);

  RenameSession& session_;
  BatchBoard board_;
  HistoryWriter history_;
  std::stop_source stop_;
  BatchOutcome outcome_;
};

// The latest batch taken back, as BatchJob runs a batch: prepared by
// RenameSession::PrepareUndo, run on a thread of its own, adopted on the
// window's thread. Run works on its own copy of the journal and never
// touches the session's rows. Run once, on one thread; Stop, Done,
// WentBack, Journal and StopAsked from any.
class UndoJob {
 public:
  UndoJob(const UndoJob&) = delete;
  UndoJob& operator=(const UndoJob&) = delete;
  ~UndoJob() = default;

  // Renames the entries back as UndoBatch does, the journal read from the
  // history first when the undo takes a batch back from there; then tells
  // the history. progress and stop as UndoBatch takes them, beside Stop.
  void Run(const BatchProgress& progress = {}, const std::stop_token& stop = {});
  void Stop() { stop_.request_stop(); }
  [[nodiscard]] bool StopAsked() const { return stop_.stop_requested(); }
  // Renames back tried so far, of Total(), the latest rename first.
  [[nodiscard]] int Done() const { return done_.load(std::memory_order_acquire); }
  [[nodiscard]] int Total() const { return total_; }
  // Whether the k-th rename back tried (k < Done()) took its entry back:
  // that of journal entry Total() - 1 - k.
  [[nodiscard]] bool WentBack(int k) const { return wentBack_[static_cast<std::size_t>(k)] != 0; }
  // Once Done() > 0 (the journal read from the history by then).
  [[nodiscard]] const BatchJournal& Journal() const { return journal_; }
  // The whole outcome, once Run has returned.
  [[nodiscard]] const UndoOutcome& Outcome() const { return outcome_; }

 private:
  friend class RenameSession;
  UndoJob(BatchJournal journal, FileSystem& fileSystem, TimeSource now, Text historyPath);
  // A batch taken back from the history: its renames are read in Run.
  UndoJob(const HistoryBatch& batch, FileSystem& fileSystem, TimeSource now, Text historyPath);

  BatchJournal journal_;
  FileSystem& fileSystem_;
  TimeSource now_;
  std::uint64_t historyId_ = 0;  // a batch to read from the history, else 0
  int total_;
  Text historyPath_;
  std::stop_source stop_;
  // Written by Run for each rename back before Done counts it.
  std::vector<std::uint8_t> wentBack_;
  std::atomic<int> done_{0};
  UndoOutcome outcome_;
};

}  // namespace tolvane
