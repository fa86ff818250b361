#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace tolvane {

// Shows a message in StatusBox for one second while the window goes on
// handling events, then empties StatusBox whatever it holds by then.
// Notices may nest: a second one started inside the wait runs its own second.
class TimedNotice final : public QObject {
  Q_OBJECT

 public:
  explicit TimedNotice(QLineEdit* statusBox, QObject* parent = nullptr);

  void Show(const QString& text);

  // How many notices are waiting right now (for tests and for closing).
  [[nodiscard]] int Waiting() const { return waiting_; }

  // Ends every wait at once (the window is closing).
  void Abandon();

 signals:
  void abandonRequested();

 private:
  QPointer<QLineEdit> statusBox_;
  int waiting_ = 0;
};

}  // namespace tolvane
