#include "session/listing_job.h"

#include "platform/forwarding_file_system.h"

namespace tolvane {
namespace {

// Passes on how far each enumeration has read, and the request to stop.
class WatchedFileSystem final : public ForwardingFileSystem {
 public:
  WatchedFileSystem(FileSystem& next, const std::atomic<bool>& stop,
                    std::atomic<std::size_t>& entriesRead)
      : ForwardingFileSystem(next), stop_(stop), entriesRead_(entriesRead) {}

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    struct Watching final : EntrySink {
      Watching(EntrySink& to, WatchedFileSystem& owner) : to(to), owner(owner) {}
      bool Reading(std::size_t entriesRead) override {
        owner.entriesRead_ = owner.before_ + entriesRead;
        return !owner.stop_ && to.Reading(entriesRead);
      }
      void Expect(std::size_t count) override { to.Expect(count); }
      void Take(std::string_view name, std::uint32_t attributes) override {
        to.Take(name, attributes);
      }
      void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                    LeftOutReason reason) override {
        to.LeaveOut(shownName, attributes, reason);
      }
      EntrySink& to;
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
