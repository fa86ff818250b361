#include "ui/timed_notice.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

namespace tolvane {

TimedNotice::TimedNotice(QLineEdit* statusBox, QObject* parent)
    : QObject(parent), statusBox_(statusBox) {}

void TimedNotice::Show(const QString& text) {
  if (statusBox_) statusBox_->setText(text);

  // A local loop keeps the window live during the second; it also ends when
  // the application quits or the window closes, so closing never hangs here.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(this, &TimedNotice::abandonRequested, &loop, &QEventLoop::quit);
  timer.start(1001);
  ++waiting_;
  loop.exec();
  --waiting_;

  // The box may be gone if the window was destroyed inside the wait.
  if (statusBox_) statusBox_->clear();
}

void TimedNotice::Abandon() { emit abandonRequested(); }

}  // namespace tolvane
