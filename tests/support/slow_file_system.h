#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"

namespace tolvane::testing {

// Keeps the file system a wrapper forwards to: a base, so that it is made
// before the wrapper takes a reference to it.
struct OwnedFileSystem {
  std::unique_ptr<FileSystem> owned;
};

// The real file system on a slow medium (a USB stick, a network share): it
// pauses before every rename and before every entry it reads, and passes
// everything else straight to the file system underneath. The pauses may be
// changed and the counts read from any thread while a batch or a listing
// runs on another.
class SlowFileSystem final : private OwnedFileSystem, public ForwardingFileSystem {
 public:
  using Delay = std::chrono::microseconds;

  SlowFileSystem(std::unique_ptr<FileSystem> inner, Delay perRename, Delay perEntry = Delay(0))
      : OwnedFileSystem{std::move(inner)},
        ForwardingFileSystem(*owned),
        perRename_(perRename.count()),
        perEntry_(perEntry.count()) {}

  void SetRenameDelay(Delay delay) { perRename_ = delay.count(); }
  void SetEntryDelay(Delay delay) { perEntry_ = delay.count(); }

  // Renames asked for so far, and entries read (enumerated or read as names).
  [[nodiscard]] int Renames() const { return renames_; }
  [[nodiscard]] std::size_t Entries() const { return entries_; }

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    SlowSink slow(*this, sink);
    Next().EnumerateInto(pathWithPattern, slow);
  }

  [[nodiscard]] NameBlock ReadNames(const Text& directory) override {
    NameBlock names = Next().ReadNames(directory);
    for (std::size_t k = 0; k < names.Count(); ++k) PassEntry();
    return names;
  }

  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override {
    Pause(perRename_);
    ++renames_;
    return Next().RenameEntry(directory, oldName, newName);
  }

 private:
  // Reads each entry after its pause: the pauses fall while the directory
  // is read, where a slow medium spends its time, and the entries are then
  // handed on at once.
  class SlowSink final : public ForwardingSink {
   public:
    SlowSink(SlowFileSystem& owner, EntrySink& sink) : ForwardingSink(sink), owner_(owner) {}
    bool Reading(std::size_t entriesRead) override {
      for (; paused_ < entriesRead; ++paused_) owner_.PassEntry();
      return ForwardingSink::Reading(entriesRead);
    }

   private:
    SlowFileSystem& owner_;
    std::size_t paused_ = 0;
  };

  static void Pause(const std::atomic<std::int64_t>& microseconds) {
    const std::int64_t delay = microseconds;
    if (delay > 0) std::this_thread::sleep_for(Delay(delay));
  }
  void PassEntry() {
    Pause(perEntry_);
    ++entries_;
  }

  std::atomic<std::int64_t> perRename_;
  std::atomic<std::int64_t> perEntry_;
  std::atomic<int> renames_{0};
  std::atomic<std::size_t> entries_{0};
};

}  // namespace tolvane::testing
