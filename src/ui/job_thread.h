#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QThread;

namespace tolvane {

// Runs a job's work on a thread of its own and, once it has returned, calls
// ended on context's thread from Qt's event loop (a queued call, never from
// inside the work). Destroying it waits for the work to return: ask the job
// to stop first. ended is not called once context, or this, is gone.
class JobThread final {
 public:
  JobThread(QObject* context, std::function<void()> work, std::function<void()> ended);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

 private:
  std::unique_ptr<QThread> thread_;
};

}  // namespace tolvane
