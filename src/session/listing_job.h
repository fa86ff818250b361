#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

#include "list/listing.h"
#include "list/rename_list.h"
#include "platform/file_system.h"

namespace tolvane {

// A listing worked out apart from the rows on show, so that it may run on
// another thread and be stopped: the session keeps its rows until it takes
// the finished listing (RenameSession::Adopt). Run on one thread; Stop and
// EntriesRead from any.
class ListingJob {
 public:
  // What the listing does to the state and rows it is given; false when it
  // turns out there is nothing to list.
  using Work = std::function<bool(ListingState&, RenameList&, FileSystem&)>;

  ListingJob(ListingState start, Work work) : state_(std::move(start)), work_(std::move(work)) {}

  // Reads the directory through fileSystem. Stopped early, the rows are
  // left half made and Adopt takes nothing.
  void Run(FileSystem& fileSystem);

  // Asks the reading to end as soon as it can.
  void Stop() { stop_ = true; }
  [[nodiscard]] bool Stopped() const { return stop_; }
  // Entries read so far, for a progress display.
  [[nodiscard]] std::size_t EntriesRead() const { return entriesRead_; }

 private:
  friend class RenameSession;
  ListingState state_;
  RenameList list_;
  Work work_;
  bool listed_ = false;
  bool chooses_ = false;  // a folder chosen, whose history is then read
  std::atomic<bool> stop_ = false;
  std::atomic<std::size_t> entriesRead_ = 0;
};

}  // namespace tolvane
