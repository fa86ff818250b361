#include "ui/job_thread.h"

#include <QThread>
#include <utility>

namespace tolvane {

JobThread::JobThread(QObject* context, std::function<void()> work, std::function<void()> ended)
    : thread_(QThread::create(std::move(work))) {
  // finished is emitted on the worker's thread: context's thread hears it
  // through its event loop.
  QObject::connect(thread_.get(), &QThread::finished, context, std::move(ended),
                   Qt::QueuedConnection);
  thread_->start();
}

JobThread::~JobThread() {
  // Nothing queued for context may run once the thread object is gone.
  QObject::disconnect(thread_.get(), nullptr, nullptr, nullptr);
  thread_->wait();
}

}  // namespace tolvane
