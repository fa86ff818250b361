#include "ui/job_thread.h"

#include <utility>

namespace tolvane {

JobThread::JobThread(QObject* context, std::function<void()> work, std::function<void()> ended)
    : thread_([context, work = std::move(work), ended = std::move(ended)]() mutable {
        work();
        // Posted to context's thread, which runs it from its event loop.
        QMetaObject::invokeMethod(context, std::move(ended), Qt::QueuedConnection);
      }) {}

JobThread::~JobThread() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tolvane
