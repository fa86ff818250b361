// The forecast's read of the folder's names, off the window's thread: on a
// slow share it takes seconds, and typing must not wait for it.
#include <memory>
#include <utility>

#include "ui/main_window.h"

namespace tolvane {

void MainWindow::ReadFolderNamesApart() {
  session_.ReadFolderNamesApart([this](const Text& directory, std::uint64_t generation) {
    // Asked from inside a forecast, maybe while painting: only start.
    folderReadWanted_ = FolderRead{directory, generation};
    if (!folderReader_.joinable()) StartFolderRead();
  });
}

void MainWindow::StartFolderRead() {
  const FolderRead read = *std::exchange(folderReadWanted_, std::nullopt);
  folderReader_ = std::thread([this, read] {
    // Read and indexed here, case keys and all: the window's thread only
    // takes the finished names.
    auto names =
        std::make_shared<FolderNames>(ReadFolderNames(services_.fileSystem, read.directory));
    QMetaObject::invokeMethod(
        this,
        [this, read, names] {
          folderReader_.join();
          if (runningBatch_ != nullptr) {
            // A running batch has the session to itself: the names wait for
            // its end, where a batch that renamed something makes them stale.
            namesAfterBatch_ = [this, read, names] {
              static_cast<void>(session_.TakeFolderNames(read.generation, std::move(*names)));
            };
          } else if (session_.TakeFolderNames(read.generation, std::move(*names))) {
            ShowForecast();
          }
          if (folderReadWanted_) StartFolderRead();
        },
        Qt::QueuedConnection);
  });
}

void MainWindow::EndFolderRead() {
  if (folderReader_.joinable()) folderReader_.join();
}

}  // namespace tolvane
