#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

class QLineEdit;

namespace tolvane {

// Shows a message in StatusBox for one second while the window goes on
// handling events, then empties StatusBox whatever it holds by then.
// Notices may nest: a second one started inside the wait runs its own second.
// The second is read on a monotonic millisecond clock: the box is emptied
// only once more than 1,000 ms have passed, however early a timer fires.
class TimedNotice final : public QObject {
  Q_OBJECT

 public:
  // tickCount: a monotonic millisecond count (tests give their own).
  explicit TimedNotice(QLineEdit* statusBox, QObject* parent = nullptr,
                       std::function<std::int64_t()> tickCount = {});

  void Show(const QString& text);

  // How many notices are waiting right now (for tests and for closing).
  [[nodiscard]] int Waiting() const { return waiting_; }

  // Ends every wait at once (the window is closing).
  void Abandon();

 signals:
  void abandonRequested();

 private:
  QPointer<QLineEdit> statusBox_;
  std::function<std::int64_t()> tickCount_;
  int waiting_ = 0;
};

}  // namespace tolvane
