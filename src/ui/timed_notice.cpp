#include "ui/timed_notice.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "platform/clock.h"

namespace tolvane {

namespace {
constexpr std::int64_t kNoticeMilliseconds = 1000;
}  // namespace

TimedNotice::TimedNotice(QLineEdit* statusBox, QObject* parent,
                         std::function<std::int64_t()> tickCount)
    : QObject(parent),
      statusBox_(statusBox),
      tickCount_(tickCount ? std::move(tickCount) : std::function<std::int64_t()>(&TickCount)) {}

void TimedNotice::Show(const QString& text) {
  if (statusBox_) statusBox_->setText(text);
  const std::int64_t start = tickCount_();

  // A local loop keeps the window live during the second; it also ends when
  // the application quits or the window closes, so closing never hangs here.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  bool timedOut = false;
  connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  connect(this, &TimedNotice::abandonRequested, &loop, &QEventLoop::quit);
  ++waiting_;
  // A timer may still fire a little early: wait again for what is left.
  for (std::int64_t passed = 0; passed <= kNoticeMilliseconds; passed = tickCount_() - start) {
    timedOut = false;
    timer.start(static_cast<int>(kNoticeMilliseconds + 1 - passed));
    loop.exec();
    if (!timedOut) break;  // abandoned, or the application is quitting
  }
  --waiting_;

  // The box may be gone if the window was destroyed inside the wait.
  if (statusBox_) statusBox_->clear();
}

void TimedNotice::Abandon() { emit abandonRequested(); }

}  // namespace tolvane
