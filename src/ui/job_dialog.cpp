/*
 * Shows a progress dialog for a long job and keeps other input away meanwhile. A timer drives
 * JobDialog: its ticks create the dialog once the delay has passed, then refresh the label until a
 * stop is asked for. InputBlock filters the whole application's events and asks JobDialog for the
 * current dialog each time, so it works before the dialog exists too.
 */
#include "ui/job_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace tolvane {
namespace {
constexpr int kTickMs = 100;
}  // namespace

JobDialog::JobDialog(QWidget* window, JobDialogSetup setup)
    : window_(window), setup_(std::move(setup)), ticker_(new QTimer(this)) {
  // A delay shorter than the usual tick sets the tick: 20 gives 20 ms, while 500 and 0 both give
  // 100 ms.
  ticker_->setInterval(setup_.delayMs > 0 && setup_.delayMs < kTickMs ? setup_.delayMs : kTickMs);
  connect(ticker_, &QTimer::timeout, this, &JobDialog::Tick);
  ticker_->start();
  elapsed_.start();
}

// The QPointer is null if the parent window has already deleted the dialog, and deleting null does
// nothing.
JobDialog::~JobDialog() { delete dialog_; }

void JobDialog::Tick() {
  if (dialog_ == nullptr) {
    if (elapsed_.elapsed() < setup_.delayMs) return;
    dialog_ = new QProgressDialog(window_);
    dialog_->setObjectName(setup_.objectName);
    dialog_->setWindowTitle(window_->windowTitle());
    dialog_->setCancelButtonText(QStringLiteral("停止"));
    dialog_->setRange(0, 0);  // how much is left is not known
    // The delay was already measured above, so the dialog's own waiting time is switched off.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    const QFontMetrics metrics(dialog_->font());
    dialog_->setMinimumWidth(metrics.horizontalAdvance(setup_.widestText) + 4 * metrics.height());
    // 停止 and the close button cancel; Esc rejects.
    connect(dialog_, &QProgressDialog::canceled, this, &JobDialog::AskToStop);
    connect(dialog_, &QProgressDialog::rejected, this, &JobDialog::AskToStop);
    dialog_->show();
  }
  if (!stopAsked_) dialog_->setLabelText(setup_.text());
}

void JobDialog::AskToStop() {
  if (stopAsked_) return;
  // Set before stop() runs, so a second signal from the same dialog returns early and Tick no
  // longer overwrites the label.
  stopAsked_ = true;
  if (dialog_ != nullptr) dialog_->setLabelText(QStringLiteral("正在停止…"));
  setup_.stop();
}

InputBlock::InputBlock(const JobDialog& dialog) : dialog_(dialog) {
  qApp->installEventFilter(this);
}

InputBlock::~InputBlock() { qApp->removeEventFilter(this); }

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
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
      const QProgressDialog* dialog = dialog_.Dialog();
      // Until the dialog appears, every input event listed above is swallowed.
      if (dialog == nullptr) return true;
      // Input reaches a window before its widgets: the dialog's own passes.
      if (watched->isWindowType()) return watched != dialog->windowHandle();
      // A shortcut's event goes to the shortcut, which belongs to a widget.
      QObject* owner = watched;
      while (owner != nullptr && !owner->isWidgetType()) owner = owner->parent();
      const auto* widget = qobject_cast<const QWidget*>(owner);
      // Passes the dialog and its descendants, such as the stop button; an event with no owning
      // widget is swallowed.
      return widget == nullptr || (widget != dialog && !dialog->isAncestorOf(widget));
    }
    // Painting, timers and the rest go through untouched.
    default:
      return false;
  }
}

}  // namespace tolvane
