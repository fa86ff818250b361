#include "ui/job_thread.h"

#include <utility>

namespace tolvane {

JobThread::JobThread(QObject* context, std::function<void()> work, std::function<void()> ended)
    : end_(std::make_unique<JobEnd>()) {
  // Queued to context's thread, which runs ended from its event loop.
  QObject::connect(end_.get(), &JobEnd::Ended, context, std::move(ended), Qt::QueuedConnection);
  work_.emplace([end = end_.get(), work = std::move(work)] {
    work();
    emit end->Ended();
  });
}

JobThread::~JobThread() = default;

}  // namespace tolvane
