/*
 * One single-shot timer serves all notices: Show restarts it and moves the start time, CheckSecond
 * measures the time passed and rearms or calls End, and End resets the count.
 */
#include "ui/timed_notice.h"

#include <QLineEdit>
#include <QTimer>

namespace tolvane {

namespace {
constexpr std::int64_t kNoticeMilliseconds = 1000;
}  // namespace

TimedNotice::TimedNotice(QLineEdit* statusBox, QObject* parent,
                         std::function<std::int64_t()> tickCount)
    : QObject(parent),
      statusBox_(statusBox),
      tickCount_(std::move(tickCount)),
      timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &TimedNotice::CheckSecond);
}

void TimedNotice::Show(const QString& text) {
  if (statusBox_) statusBox_->setText(text);
  latestStart_ = tickCount_();
  ++waiting_;
  timer_->start(static_cast<int>(kNoticeMilliseconds + 1));
}

void TimedNotice::CheckSecond() {
  const std::int64_t passed = tickCount_() - latestStart_;
  // A timer may fire a little early: wait again for what is left.
  if (passed <= kNoticeMilliseconds) {
    // With 998 ms passed this waits 1001 - 998 = 3 ms more; at exactly 1000 it waits 1 ms.
    timer_->start(static_cast<int>(kNoticeMilliseconds + 1 - passed));
    return;
  }
  End();
}

void TimedNotice::Abandon() {
  // With no notice waiting, the box may hold a pass's message, so it is left alone.
  if (waiting_ > 0) End();
}

void TimedNotice::End() {
  timer_->stop();
  waiting_ = 0;
  if (statusBox_) statusBox_->clear();
}

}  // namespace tolvane
