#include "platform/kept_threads.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

class KeptThreads final {
 public:
  // Never destroyed: at exit the threads are all waiting, and end with the
  // process, with no destructor to order against other statics' or, on
  // Windows, against the threads' end.
  static KeptThreads& Shared() {
    static KeptThreads& threads = *new KeptThreads;
    return threads;
  }

  // Runs task on the thread that began waiting last, or on a new one when
  // none waits. The last to wait ran last, most likely on a core of its
  // own that still holds what it read: a listing that asks for a second
  // thread then gets the one that helped it before, where it helped.
  void Run(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      std::thread([this, task = std::move(task)]() mutable { Serve(std::move(task)); }).detach();
      return;
    }
    Waiting& next = *waiting_.back();
    waiting_.pop_back();
    next.task = std::move(task);
    next.wake.notify_one();
  }

 private:
  struct Waiting {
    std::condition_variable wake;
    std::function<void()> task;  // set, under the lock, when taken off waiting_
  };

  [[noreturn]] void Serve(std::function<void()> task) {
    Waiting self;
    std::unique_lock lock(mutex_, std::defer_lock);
    for (;;) {
      task();
      task = nullptr;
      lock.lock();
      waiting_.push_back(&self);
      self.wake.wait(lock, [&self] { return self.task != nullptr; });
      task = std::move(self.task);
      self.task = nullptr;
      lock.unlock();
    }
  }

  std::mutex mutex_;
  std::vector<Waiting*> waiting_;  // the last to begin waiting at the back
};

}  // namespace

struct KeptThreadWork::Done {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
};

KeptThreadWork::KeptThreadWork(std::function<void()> work) : done_(std::make_shared<Done>()) {
  KeptThreads::Shared().Run([done = done_, work = std::move(work)]() mutable {
    work();
    // What the work holds goes before the waiter goes on, as at a join.
    work = nullptr;
    {
      const std::lock_guard lock(done->mutex);
      done->done = true;
    }
    done->changed.notify_all();
  });
}

KeptThreadWork::~KeptThreadWork() { Wait(); }

void KeptThreadWork::Wait() {
  std::unique_lock lock(done_->mutex);
  done_->changed.wait(lock, [this] { return done_->done; });
}

}  // namespace tolvane
