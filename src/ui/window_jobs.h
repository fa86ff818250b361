#pragma once

// The window's running jobs. A listing, a batch or an undo makes the
// session busy, so at most one of them runs; folder reads for the forecast
// run beside them, the latest one counting. Each run's thread is declared
// last: destroyed first, it waits for the work, which refers to the rest.
#include <QTimer>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exec/folder_names.h"
#include "exec/history.h"
#include "session/listing_job.h"
#include "session/session_jobs.h"
#include "ui/batch_progress.h"
#include "ui/job_dialog.h"
#include "ui/job_thread.h"
#include "ui/main_window.h"

namespace tolvane {

struct MainWindow::ListingRun {
  std::unique_ptr<ListingJob> job;
  std::function<void()> listed;  // after the rows were replaced
  bool newFilterItems = false;
  std::unique_ptr<JobDialog> dialog;
  std::unique_ptr<InputBlock> block;
  std::unique_ptr<JobThread> thread;
};

struct MainWindow::BatchRun {
  std::unique_ptr<BatchJob> job;
  std::vector<HeldControl> held;
  std::unique_ptr<BatchProgressView> view;
  QTimer ticker;
  int shown = 0;   // rows whose Results the list shows
  int failed = 0;  // of them (rows without a new name are no failure)
  std::unique_ptr<JobThread> thread;
};

struct MainWindow::UndoRun {
  std::unique_ptr<UndoJob> job;
  std::vector<HeldControl> held;
  std::unique_ptr<BatchProgressView> view;
  QTimer ticker;
  // The row whose entry each name of the batch went to, to show the
  // entries going back as they go.
  std::unordered_map<std::string_view, int> rowOf;
  int shown = 0;  // renames back the list shows
  int kept = 0;   // of them, entries that stayed
  std::unique_ptr<JobThread> thread;
};

struct MainWindow::FolderReadRun {
  FolderRead read;
  std::stop_source stop;
  std::optional<FolderNames> names;  // the worker's until it has ended
  std::unique_ptr<JobThread> thread;
};

struct MainWindow::HistoryReadRun {
  Text path;
  std::uint64_t generation = 0;
  std::optional<HistoryLoad> load;  // the worker's until it has ended
  std::unique_ptr<JobThread> thread;
};

}  // namespace tolvane
