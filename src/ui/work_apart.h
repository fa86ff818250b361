#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace tolvane {

// How long work run apart shows itself, and how it can be stopped.
struct ApartProgress {
  QString dialogName;             // the progress dialog's objectName
  int delayMs = 500;              // no dialog for work done sooner
  std::function<QString()> text;  // what the dialog says; asked a few times a second
  std::function<void()> stop;     // 停止 or Esc in the dialog
};

// Runs work on another thread and returns when it has returned. Meanwhile
// the window keeps painting and can be moved or minimised, but takes no
// input (keys, clicks, drops) except in the progress dialog, which shows
// after progress.delayMs with 停止. work must not touch the window.
void RunApart(QWidget* window, const std::function<void()>& work, const ApartProgress& progress);

}  // namespace tolvane
