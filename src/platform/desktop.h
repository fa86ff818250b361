#pragma once

#include <functional>

#include "text/text.h"

namespace tolvane {

// The kinds of message box and their answers: portable values (the numbers
// the program has always used), which each system's side translates into
// its own (QMessageBox's icons and buttons, MessageBoxW's MB_ flags).
enum class MessageKind : int { Ok = 0, Error = 16, QuestionYesNo = 36, Information = 64 };
enum class MessageAnswer : int { Ok = 0, Yes = 5, No = 6 };

inline constexpr MessageKind kMessageOk = MessageKind::Ok;
inline constexpr MessageKind kMessageError = MessageKind::Error;
inline constexpr MessageKind kMessageQuestionYesNo = MessageKind::QuestionYesNo;
inline constexpr MessageKind kMessageInformation = MessageKind::Information;
inline constexpr MessageAnswer kAnswerOk = MessageAnswer::Ok;
inline constexpr MessageAnswer kAnswerYes = MessageAnswer::Yes;
inline constexpr MessageAnswer kAnswerNo = MessageAnswer::No;

// The modal and outside-the-program parts of the desktop. Tests answer them
// with a double; everything else in the window is real.
// Threads: the window's alone, as every widget, box and event loop is;
// a worker that has something to show hands it to the window's thread
// (a queued call) instead. EndProgram alone may be called from any thread.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Modal box without an owner; returns the answer.
  virtual MessageAnswer ShowMessageBox(const Text& text, MessageKind kind, const Text& title) = 0;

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

  // Ends the process at once with exit code 0. Any thread: it shares
  // nothing, and nothing runs after it.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace tolvane
