#include "session/listing_job.h"

#include "platform/forwarding_file_system.h"

namespace tolvane {
namespace {

// Passes on how far each enumeration has read, and the request to stop.
// One listing's, on the listing's thread: only the count and the stop, which
// other threads read and write, are atomic.
class WatchedFileSystem final : public ForwardingFileSystem {
 public:
  WatchedFileSystem(FileSystem& next, const std::atomic<bool>& stop,
                    std::atomic<std::size_t>& entriesRead)
      : ForwardingFileSystem(next), stop_(stop), entriesRead_(entriesRead) {}

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    struct Watching final : ForwardingSink {
      Watching(EntrySink& to, WatchedFileSystem& owner) : ForwardingSink(to), owner(owner) {}
      bool Reading(std::size_t entriesRead) override {
        owner.entriesRead_ = owner.before_ + entriesRead;
        return !owner.stop_ && ForwardingSink::Reading(entriesRead);
      }
      WatchedFileSystem& owner;
    } watching(sink, *this);
    before_ = entriesRead_;
    if (stop_) {
      sink.Expect(0);
      return;
    }
    Next().EnumerateInto(pathWithPattern, watching);
  }

 private:
  const std::atomic<bool>& stop_;
  std::atomic<std::size_t>& entriesRead_;
  std::size_t before_ = 0;  // read by the enumerations before this one
};

}  // namespace

void ListingJob::Run(FileSystem& fileSystem) {
  WatchedFileSystem watched(fileSystem, stop_, entriesRead_);
  listed_ = work_(state_, list_, watched);
}

}  // namespace tolvane
