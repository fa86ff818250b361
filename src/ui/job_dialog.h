#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>

class QTimer;
class QWidget;

namespace tolvane {

// What a job's progress dialog shows and how it stops the job.
struct JobDialogSetup {
  QString objectName;             // the dialog's objectName
  QString widestText;             // the longest label expected: the dialog never grows past it
  int delayMs = 500;              // no dialog for a job done sooner
  std::function<QString()> text;  // its label; asked a few times a second
  std::function<void()> stop;     // 停止, Esc or the close button; called once
};

// The progress dialog of a job whose length is not known (a listing): a
// busy bar, a label and 停止. It shows once the job has run for delayMs and
// goes with this object. Its width is set once from widestText, so a label
// that grows never moves 停止 from under the pointer between press and
// release.
class JobDialog final : public QObject {
  Q_OBJECT

 public:
  JobDialog(QWidget* window, JobDialogSetup setup);
  ~JobDialog() override;
  JobDialog(const JobDialog&) = delete;
  JobDialog& operator=(const JobDialog&) = delete;

  [[nodiscard]] QProgressDialog* Dialog() const { return dialog_; }

 private:
  void Tick();
  void AskToStop();

  QWidget* window_;
  JobDialogSetup setup_;
  QTimer* ticker_;
  QElapsedTimer elapsed_;
  bool stopAsked_ = false;
  QPointer<QProgressDialog> dialog_;
};

// Swallows the input meant for anything but the job's progress dialog (keys,
// clicks, wheels, drops, context menus) while it lives: the window keeps
// painting and can be moved, and takes no input.
class InputBlock final : public QObject {
 public:
  explicit InputBlock(const JobDialog& dialog);
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const JobDialog& dialog_;
};

}  // namespace tolvane
