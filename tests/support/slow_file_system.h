#pragma once

#include <condition_variable>
#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"

namespace tolvane::testing {

// Where a worker's steps (entries read, renames) pass one by one, and where
// a test can hold them: HoldAfter(n) lets n more steps pass and keeps the
// next one waiting until Open. The test learns that a worker waits there
// through Holding, so it never guesses by the clock. Any thread.
class Gate {
 public:
  // Lets steps more steps pass from now on, then holds the next one.
  // A worker held now goes on.
  void HoldAfter(std::size_t steps) {
    {
      const std::lock_guard lock(mutex_);
      limit_ = passed_ + steps;
    }
    changed_.notify_all();
  }
  // Lets every waiting and later step pass.
  void Open() {
    {
      const std::lock_guard lock(mutex_);
      limit_ = kNoLimit;
    }
    changed_.notify_all();
  }
  // A worker waits at the gate now.
  [[nodiscard]] bool Holding() const {
    const std::lock_guard lock(mutex_);
    return holding_;
  }
  // Returns once a worker waits at the gate (for tests without an event
  // loop to keep turning meanwhile).
  void WaitUntilHolding() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  // Steps that have passed (a step counts once it is let through).
  [[nodiscard]] std::size_t Passed() const {
    const std::lock_guard lock(mutex_);
    return passed_;
  }
  // The worker's side: one step, after waiting while the gate holds it.
  void Pass() {
    std::unique_lock lock(mutex_);
    if (passed_ >= limit_) {
      holding_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return passed_ < limit_; });
      holding_ = false;
    }
    ++passed_;
  }

 private:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t passed_ = 0;
  std::size_t limit_ = kNoLimit;
  bool holding_ = false;
};

// Keeps the file system a wrapper forwards to, when the wrapper owns it: a
// base, so that it is made before the wrapper takes a reference to it.
struct OwnedFileSystem {
  std::unique_ptr<FileSystem> owned;
};

// The real file system on a slow medium (a USB stick, a network share),
// slow exactly where the test says: every rename passes Renames() first and
// every entry read passes Entries(), gates the test holds and opens.
// Everything else goes straight to the file system underneath.
class SlowFileSystem final : private OwnedFileSystem, public ForwardingFileSystem {
 public:
  explicit SlowFileSystem(std::unique_ptr<FileSystem> inner)
      : OwnedFileSystem{std::move(inner)}, ForwardingFileSystem(*owned) {}
  explicit SlowFileSystem(FileSystem& next) : ForwardingFileSystem(next) {}

  [[nodiscard]] Gate& Renames() { return renames_; }
  [[nodiscard]] Gate& Entries() { return entries_; }

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    SlowSink slow(*this, sink);
    Next().EnumerateInto(pathWithPattern, slow);
  }

  [[nodiscard]] NameBlock ReadNames(const Text& directory,
                                    const std::stop_token& stop = {}) override {
    NameBlock names = Next().ReadNames(directory, stop);
    // Handed on as far as the reading got before a stop.
    NameBlock read;
    for (std::size_t k = 0; k < names.Count() && !stop.stop_requested(); ++k) {
      entries_.Pass();
      read.Add(names.Name(k));
    }
    return read;
  }

  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override {
    renames_.Pass();
    return Next().RenameEntry(directory, oldName, newName);
  }

 private:
  // Each entry passes the gate before the sink hears it was read: the
  // waits fall while the directory is read, where a slow medium spends its
  // time.
  class SlowSink final : public ForwardingSink {
   public:
    SlowSink(SlowFileSystem& owner, EntrySink& sink) : ForwardingSink(sink), owner_(owner) {}
    bool Reading(std::size_t entriesRead) override {
      for (; passed_ < entriesRead; ++passed_) owner_.entries_.Pass();
      return ForwardingSink::Reading(entriesRead);
    }

   private:
    SlowFileSystem& owner_;
    std::size_t passed_ = 0;
  };

  Gate renames_;
  Gate entries_;
};

}  // namespace tolvane::testing
