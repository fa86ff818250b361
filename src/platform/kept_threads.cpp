#include "platform/kept_threads.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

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

  // Runs task on a waiting thread, or on a new one when none waits.
  void Run(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (waiting_ >= tasks_.size()) {
      wake_.notify_one();
    } else {
      std::thread([this] { Serve(); }).detach();
    }
  }

 private:
  [[noreturn]] void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      while (tasks_.empty()) {
        ++waiting_;
        wake_.wait(lock);
        --waiting_;
      }
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::size_t waiting_ = 0;  // threads in wake_.wait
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
