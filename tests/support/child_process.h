#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace tolvane::testing {

// Runs body in a forked copy of the test process, for what must not touch
// the test itself (a size limit, a mount), and waits for it. The child's
// exit code: 0 when body returned with no failed assertion, 1 when one
// failed (its message printed as usual), or what body passed to _exit;
// -1 when the child did not end normally.
inline int RunInChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (child == 0) {
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs body in a forked copy of the test process and kills it (SIGKILL)
// once body has called the signal it is handed, after waiting delay more:
// a kill at a chosen point of a batch, the child's writes on disk for the
// test to read. True when the kill ended the child; false, with a failure
// reported, when the child ended first or could not be made.
// RunAndKill([](const std::function<void()>& signal) { signal(); for (;;) pause(); }) == true
inline bool RunAndKill(const std::function<void(const std::function<void()>& signal)>& body,
                       std::chrono::milliseconds delay = {}) {
  int ready[2];
  if (pipe(ready) != 0) {
    ADD_FAILURE() << "pipe failed";
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (child == 0) {
    close(ready[0]);
    const int signalEnd = ready[1];
    body([signalEnd] { static_cast<void>(write(signalEnd, "x", 1)); });
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  const bool signalled = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (signalled) {
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "the child was lost";
    return false;
  }
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!killed) ADD_FAILURE() << "the child ended before it was killed";
  return killed;
}

}  // namespace tolvane::testing
