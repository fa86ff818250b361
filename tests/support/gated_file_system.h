#pragma once

#include <atomic>
#include <cstddef>
#include <latch>

#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"

namespace tolvane::testing {

// The real file system, held at one point until the test opens the gate:
// at the first rename, or just after a listing has passed on how far its
// first stretch of reading got. So a test knows a batch or a listing is
// under way on its thread, whatever the machine's load, and then lets it
// run on beside its own thread. Everything else passes straight through.
class GatedFileSystem final : public ForwardingFileSystem {
 public:
  enum class Gate { FirstRename, FirstReading };

  GatedFileSystem(FileSystem& next, Gate gate) : ForwardingFileSystem(next), gate_(gate) {}

  // Returns once a call is held at the gate.
  void WaitUntilHeld() { held_.wait(); }
  // Lets the held call, and every later one, go on. Call it once, on every
  // path of the test: a thread held forever cannot be joined.
  void Open() { open_.count_down(); }

  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override {
    if (gate_ == Gate::FirstRename) HoldTheFirst();
    return Next().RenameEntry(directory, oldName, newName);
  }

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    if (gate_ != Gate::FirstReading) {
      Next().EnumerateInto(pathWithPattern, sink);
      return;
    }
    struct Held final : ForwardingSink {
      Held(EntrySink& next, GatedFileSystem& owner) : ForwardingSink(next), owner(owner) {}
      // Passed on first, so what the listing makes of it shows while held.
      bool Reading(std::size_t entriesRead) override {
        const bool goOn = ForwardingSink::Reading(entriesRead);
        owner.HoldTheFirst();
        return goOn;
      }
      GatedFileSystem& owner;
    } held(sink, *this);
    Next().EnumerateInto(pathWithPattern, held);
  }

 private:
  void HoldTheFirst() {
    if (passed_.exchange(true)) return;
    held_.count_down();
    open_.wait();
  }

  const Gate gate_;
  std::atomic<bool> passed_{false};
  std::latch held_{1};
  std::latch open_{1};
};

}  // namespace tolvane::testing
