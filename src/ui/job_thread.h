#pragma once

#include <QObject>
#include <functional>
#include <thread>

namespace tolvane {

// Runs a job's work on a thread of its own and, once it has returned, calls
// ended on context's thread from Qt's event loop (a queued call, never from
// inside the work). Destroying it waits for the work to return: ask the job
// to stop first; context must outlive this object (the window joins its
// jobs before it goes), and ended is dropped if context goes first.
// A plain std::thread, joined by whoever ends the job before reading what
// the work wrote: the join is what orders those reads after the work's
// writes, one that ThreadSanitizer sees too.
class JobThread final {
 public:
  JobThread(QObject* context, std::function<void()> work, std::function<void()> ended);
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tolvane
