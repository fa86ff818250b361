#include "ui/batch_progress.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressDialog>
#include <cmath>
#include <utility>

namespace tolvane {

QString TimeLeftText(qint64 elapsedMilliseconds, int done, int total) {
  if (done <= 0) return QStringLiteral("正在估算剩余时间");
  const double left = static_cast<double>(elapsedMilliseconds) / 1000.0 * (total - done) / done;
  const auto seconds = static_cast<qint64>(std::ceil(left));
  if (seconds < 60) return QStringLiteral("预计剩余 %1 秒").arg(seconds);
  return QStringLiteral("预计剩余 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
}

ProgressWords BatchWords() {
  return {QStringLiteral("BatchProgressDialog"), QStringLiteral("正在重命名"),
          QStringLiteral("已完成 %1 / %2，失败 %3 个")};
}

ProgressWords UndoWords() {
  return {QStringLiteral("UndoProgressDialog"), QStringLiteral("正在撤销"),
          QStringLiteral("已处理 %1 / %2，未能撤销 %3 个")};
}

BatchProgressView::BatchProgressView(QWidget* window, QLineEdit* statusBox, int total,
                                     int delayMilliseconds, std::function<void()> stop,
                                     ProgressWords words)
    : window_(window),
      statusBox_(statusBox),
      total_(total),
      delayMilliseconds_(delayMilliseconds),
      stop_(std::move(stop)),
      words_(std::move(words)) {
  elapsed_.start();
}

BatchProgressView::~BatchProgressView() { Finish(); }

void BatchProgressView::Show(int done, int failed, bool finished) {
  if (elapsed_.elapsed() < delayMilliseconds_) return;
  statusShown_ = true;
  statusBox_->setText(QStringLiteral("%1 %2 / %3").arg(words_.doing).arg(done).arg(total_));
  if (finished || stopAsked_) return;
  if (dialog_ == nullptr) ShowDialog();
  dialog_->setValue(done);
  dialog_->setLabelText(Counts(done, failed) + QStringLiteral("\n") +
                        TimeLeftText(elapsed_.elapsed(), done, total_));
}

QString BatchProgressView::Counts(int done, int failed) const {
  const QString counts = words_.counts.arg(done).arg(total_);
  return counts.contains(QStringLiteral("%3")) ? counts.arg(failed) : counts;
}

void BatchProgressView::Finish() {
  if (dialog_ != nullptr) {
    // The window had given way to the dialog (hidden already when stopped);
    // it takes the keyboard back unless another window has it.
    const QWidget* active = QApplication::activeWindow();
    const bool takeBack = active == nullptr || active == dialog_;
    delete dialog_;
    if (takeBack && window_->isVisible()) window_->activateWindow();
  }
  if (statusShown_) statusBox_->clear();
  statusShown_ = false;
}

void BatchProgressView::ShowDialog() {
  // Not modal: the window stays free to be moved, minimised or closed
  // (which asks first), while its controls that could change the list are
  // disabled for the batch.
  dialog_ = new QProgressDialog(window_);
  dialog_->setObjectName(words_.dialogName);
  dialog_->setWindowTitle(words_.doing);
  // Wide enough for the largest counts at once: a label that grows would
  // move 停止 from under the pointer.
  const QFontMetrics metrics(dialog_->font());
  const QString widest = Counts(total_, total_);
  dialog_->setMinimumWidth(metrics.horizontalAdvance(widest) + 4 * metrics.height());
  dialog_->setCancelButtonText(QStringLiteral("停止"));
  dialog_->setRange(0, total_);
  // Shown and hidden here alone: not by its own timer, not when full.
  dialog_->setMinimumDuration(0);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  const auto askToStop = [this] {
    if (stopAsked_) return;
    stopAsked_ = true;
    stop_();
  };
  // 停止 and the close button cancel; Esc rejects.
  connect(dialog_, &QProgressDialog::canceled, this, askToStop);
  connect(dialog_, &QProgressDialog::rejected, this, askToStop);
  dialog_->show();
}

}  // namespace tolvane
