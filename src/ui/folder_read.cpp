// The forecast's read of the folder's names, off the window's thread: on a
// slow share it takes seconds, and typing must not wait for it.
#include <algorithm>
#include <memory>
#include <utility>

#include "ui/main_window.h"
#include "ui/window_jobs.h"

namespace tolvane {

void MainWindow::ReadFolderNamesApart() {
  session_.ReadFolderNamesApart([this](const Text& directory, std::uint64_t generation) {
    // Asked from inside a forecast, maybe while painting: only start.
    StartFolderRead({directory, generation});
  });
}

void MainWindow::StartFolderRead(const FolderRead& read) {
  // Only the latest folder counts: earlier reads end at their next entry
  // instead of keeping this one waiting.
  for (const auto& earlier : folderReads_) earlier->stop.request_stop();
  auto run = std::make_unique<FolderReadRun>();
  run->read = read;
  FolderReadRun& reading = *run;
  run->thread = std::make_unique<JobThread>(
      this,
      [this, &reading] {
        // Read and indexed here, case keys and all: the window's thread
        // only takes the finished names.
        reading.names.emplace(ReadFolderNames(services_.fileSystem, reading.read.directory,
                                              reading.stop.get_token()));
      },
      [this, &reading] { EndFolderRead(&reading); });
  folderReads_.push_back(std::move(run));
}

void MainWindow::EndFolderRead(const FolderReadRun* ended) {
  const auto at = std::find_if(folderReads_.begin(), folderReads_.end(),
                               [ended](const auto& run) { return run.get() == ended; });
  if (at == folderReads_.end()) return;
  const std::unique_ptr<FolderReadRun> run = std::move(*at);
  folderReads_.erase(at);
  run->thread.reset();
  // A stopped read holds only part of the folder.
  if (run->stop.stop_requested() || !run->names) return;
  if (session_.TakeFolderNames(run->read.generation, std::move(*run->names))) ShowForecast();
}

}  // namespace tolvane
