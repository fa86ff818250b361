#pragma once

#include <functional>
#include <memory>

namespace tolvane {

// Runs work on a thread apart: of the threads kept from earlier work and
// waiting, the one that began waiting last; else a new one, kept in turn.
// A thread made for each piece of work starts on whatever core is idlest,
// with caches that hold nothing of what it is about to read; a kept thread
// is woken where it ran last, and its stack is made once. Destroying this
// waits for the work to return. Wait() (or the destructor) orders every
// write of the work before what the waiter does next, as a join would,
// ThreadSanitizer seeing it. May be made and waited for on any thread; the
// threads stay until exit.
//     { KeptThreadWork sorting([&] { std::sort(a.begin(), a.end()); }); }
//     // a is sorted here
class KeptThreadWork final {
 public:
  explicit KeptThreadWork(std::function<void()> work);
  ~KeptThreadWork();
  KeptThreadWork(const KeptThreadWork&) = delete;
  KeptThreadWork& operator=(const KeptThreadWork&) = delete;

  // Returns once the work has returned.
  void Wait();

 private:
  struct Done;
  std::shared_ptr<Done> done_;
};

}  // namespace tolvane
