#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

class QLineEdit;
class QTimer;

namespace tolvane {

// Shows a message in StatusBox for one second, then empties StatusBox
// whatever it holds by then. Show returns at once and the window goes on
// handling events; a timer ends the second. A second notice shown during
// the first runs its own second, and the box is emptied once, when the
// later one ends. The second is read on a monotonic millisecond clock: the
// box is emptied only once more than 1,000 ms have passed, however early
// the timer fires.
class TimedNotice final : public QObject {
  Q_OBJECT

 public:
  // tickCount: a monotonic millisecond count (the window's services').
  TimedNotice(QLineEdit* statusBox, QObject* parent, std::function<std::int64_t()> tickCount);

  void Show(const QString& text);

  // How many notices are showing right now (for tests and for closing).
  [[nodiscard]] int Waiting() const { return waiting_; }

  // Ends every notice at once (the window is closing): the box is emptied.
  void Abandon();

 private:
  // The timer fired: empties the box once the latest notice's second is
  // over, else waits for what is left of it.
  void CheckSecond();
  void End();

  QPointer<QLineEdit> statusBox_;
  std::function<std::int64_t()> tickCount_;
  QTimer* timer_;
  std::int64_t latestStart_ = 0;  // when the latest notice began
  int waiting_ = 0;
};

}  // namespace tolvane
