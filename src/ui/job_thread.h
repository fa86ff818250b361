#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "platform/kept_threads.h"

namespace tolvane {

// The signal a job's thread sends when its work has returned.
class JobEnd final : public QObject {
  Q_OBJECT

 signals:
  void Ended();
};

// Runs a job's work on a thread apart (KeptThreadWork) and, once it has
// returned, calls ended on context's thread from Qt's event loop (a queued
// call, never from inside the work). Destroying it waits for the work to
// return: ask the job to stop first; context must outlive this object (the
// window waits for its jobs before it goes), and ended is dropped if
// context goes first. Whoever ends the job destroys this before reading
// what the work wrote: the wait is what orders those reads after the
// work's writes. The call to ended is made here, on the window's thread,
// and the worker only sends a signal: a call the worker made would be
// built in its memory and read by the window's thread, ordered only by
// Qt's own locks, which ThreadSanitizer cannot see.
class JobThread final {
 public:
  JobThread(QObject* context, std::function<void()> work, std::function<void()> ended);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

 private:
  std::unique_ptr<JobEnd> end_;
  std::optional<KeptThreadWork> work_;  // last: waited for before end_ goes
};

}  // namespace tolvane
