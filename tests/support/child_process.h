#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tolvane::testing {

// Runs body in a forked copy of the test process, for what must not touch
// the test itself (a size limit, a mount, being killed), and waits for it.
// True when the child ended normally with no failed assertion; the child's
// assertions print their messages as usual.
inline bool RunInChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (child == 0) {
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tolvane::testing
