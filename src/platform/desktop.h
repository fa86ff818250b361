#pragma once

#include <functional>

#include "text/text.h"

namespace tolvane {

// Message box flags and answers, with the system's own values.
inline constexpr int kMessageOk = 0;
inline constexpr int kMessageError = 16;
inline constexpr int kMessageQuestionYesNo = 36;
inline constexpr int kMessageInformation = 64;
inline constexpr int kAnswerOk = 0;
inline constexpr int kAnswerYes = 5;
inline constexpr int kAnswerNo = 6;

// The modal and outside-the-program parts of the desktop. Tests answer them
// with a double; everything else in the window is real.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Modal box without an owner; returns the answer code.
  virtual int ShowMessageBox(const Text& text, int flags, const Text& title) = 0;

  // Modal folder chooser opening in startFolder, or in the user's home
  // folder when startFolder is "" or no longer a folder; the chosen
  // folder's full path, "" on cancel.
  [[nodiscard]] virtual Text ChooseFolder(const Text& title, const Text& startFolder) = 0;

  // Opens a plain-text file in the desktop's viewer, without waiting; false
  // when no viewer could be started (none installed). When the opener
  // starts but later reports that it could not show the file, failedLater
  // runs then, on the window's thread; it may be empty.
  virtual bool OpenTextFile(const Text& path, std::function<void()> failedLater) = 0;

  // Opens an http or https address in the browser; anything else is ignored.
  virtual bool OpenUrl(const Text& address) = 0;

  // Ends the process at once with exit code 0.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace tolvane
