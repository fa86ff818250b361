/*
 * Runs work on a second thread while a nested event loop keeps the window painted, and returns
 * once the work is done. An event filter on the whole application holds back input during the
 * call, and a timer in the nested loop creates the progress dialog after the delay and refreshes
 * its text. The worker ends by queuing the loop's quit.
 */
#include "ui/work_apart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <thread>

namespace tolvane {
namespace {

constexpr int kRefreshMs = 100;

// Swallows input meant for anything but the progress dialog.
class InputBlock final : public QObject {
 public:
  explicit InputBlock(const QPointer<QProgressDialog>& dialog) : dialog_(dialog) {
    qApp->installEventFilter(this);
  }
  ~InputBlock() override { qApp->removeEventFilter(this); }
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::ContextMenu: {
        // A shortcut's event goes to the shortcut, which belongs to a widget.
        QObject* owner = watched;
        while (owner != nullptr && !owner->isWidgetType()) owner = owner->parent();
        const auto* widget = qobject_cast<const QWidget*>(owner);
        const bool inDialog =
            dialog_ && widget != nullptr && (widget == dialog_ || dialog_->isAncestorOf(widget));
        return !inDialog;
      }
      default:
        return false;
    }
  }

 private:
  // A reference to the caller's pointer, which is still null when the filter is installed: until
  // the dialog exists, all the input listed above is swallowed.
  const QPointer<QProgressDialog>& dialog_;
};

}  // namespace

// progress.text and progress.stop run on the calling thread while work runs on the other, so
// whatever they share with it must be synchronised.
void RunApart(QWidget* window, const std::function<void()>& work, const ApartProgress& progress) {
  QPointer<QProgressDialog> dialog;
  const InputBlock block(dialog);
  QEventLoop loop;
  std::thread worker([&] {
    work();
    // Queued, so that work done before loop.exec() starts still ends the loop: a direct quit at
    // that moment would be lost.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  QElapsedTimer clock;
  clock.start();
  QTimer refresh;
  refresh.setInterval(kRefreshMs);
  QObject::connect(&refresh, &QTimer::timeout, [&] {
    if (!dialog && clock.elapsed() >= progress.delayMs) {
      dialog = new QProgressDialog(window);
      dialog->setObjectName(progress.dialogName);
      dialog->setWindowTitle(window->windowTitle());
      dialog->setCancelButtonText(QStringLiteral("停止"));
      dialog->setRange(0, 0);  // how much is left is not known
      dialog->setMinimumDuration(0);
      dialog->setAutoClose(false);
      dialog->setAutoReset(false);
      QObject::connect(dialog, &QProgressDialog::canceled, [&] {
        dialog->setLabelText(QStringLiteral("正在停止…"));
        progress.stop();
      });
      dialog->show();
    }
    // After a cancel the label is left alone, or the next tick would overwrite the text the cancel
    // handler set.
    if (dialog && !dialog->wasCanceled()) dialog->setLabelText(progress.text());
  });
  refresh.start();
  loop.exec();
  worker.join();
  refresh.stop();
  delete dialog;
}

}  // namespace tolvane
