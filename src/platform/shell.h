#pragma once

// The system's own ways to show a file and an address outside the program,
// where it has ways of its own beside the desktop's: Notepad and the shell
// on Windows (windows/shell.cpp). Linux has none of its own: there the
// desktop's (xdg-open and the desktop's services, which the Qt desktop
// reaches) are the system's, and linux/shell.cpp gives no shell.
#include <memory>

#include "text/text.h"

namespace tolvane {

// Threads: the window's alone, as Desktop.
class SystemShell {
 public:
  virtual ~SystemShell() = default;

  // Starts the system's text viewer on path, without waiting; false when
  // it could not be started.
  virtual bool OpenTextFile(const Text& path) = 0;

  // Opens address in the browser: an http or https address already checked
  // and fully percent-encoded, so it holds nothing but ASCII and no quote
  // or space. False when the system could not open it.
  virtual bool OpenAddress(const Text& address) = 0;
};

// The system's shell, or nothing where the desktop's own ways serve.
[[nodiscard]] std::unique_ptr<SystemShell> MakeSystemShell();

}  // namespace tolvane
