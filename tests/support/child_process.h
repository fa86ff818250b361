#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

}  // namespace tolvane::testing
