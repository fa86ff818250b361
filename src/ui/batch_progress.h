#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QProgressDialog;
class QWidget;

namespace tolvane {

// The time a batch still needs at the pace it has kept so far, in the
// user's words; a wait for the first rows before any is done.
// TimeLeftText(2000, 100, 400) == "预计剩余 6 秒"
[[nodiscard]] QString TimeLeftText(qint64 elapsedMilliseconds, int done, int total);

// The words of a progress display: a batch's, or an undo's.
struct ProgressWords {
  QString dialogName;  // the dialog's objectName
  QString doing;       // the dialog's title, and StatusBox's "<doing> done / total"
  QString counts;      // the dialog's first line: %1 done, %2 total, %3 failed if it counts them
};
[[nodiscard]] ProgressWords BatchWords();
[[nodiscard]] ProgressWords UndoWords();

// How a batch running on another thread shows itself. Once it has run for
// delay milliseconds StatusBox reads "正在重命名 done / total", and a
// progress dialog ("BatchProgressDialog") tells done of total, the
// failures so far and the time left; its 停止 button, Esc and its close
// button ask the batch to stop. A batch over sooner shows nothing.
class BatchProgressView final : public QObject {
  Q_OBJECT

 public:
  BatchProgressView(QWidget* window, QLineEdit* statusBox, int total, int delayMilliseconds,
                    std::function<void()> stop, ProgressWords words = BatchWords());
  ~BatchProgressView() override;
  BatchProgressView(const BatchProgressView&) = delete;
  BatchProgressView& operator=(const BatchProgressView&) = delete;

  // The batch has done rows, failed of them; a running batch keeps its
  // dialog up to date, a finished one only its StatusBox text.
  void Show(int done, int failed, bool finished);
  // The batch is over: the dialog goes, and StatusBox is emptied if it
  // showed the progress.
  void Finish();

 private:
  void ShowDialog();
  [[nodiscard]] QString Counts(int done, int failed) const;

  QWidget* window_;
  QLineEdit* statusBox_;
  int total_;
  int delayMilliseconds_;
  std::function<void()> stop_;
  ProgressWords words_;
  QElapsedTimer elapsed_;
  bool statusShown_ = false;
  bool stopAsked_ = false;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace tolvane
