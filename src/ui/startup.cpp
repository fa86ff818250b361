// The window's created event: tooltips, then the announcement check.
#include "ui/startup.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "announce/announcement.h"
#include "ui/main_window.h"
#include "ui/promo_link.h"

namespace tolvane {

void MainWindow::RunCreatedEvent() {
  const QString hint = QStringLiteral("若不需要请留空");
  prefixBox_->setToolTip(hint);
  suffixBox_->setToolTip(hint);

  const std::optional<PromoLinkText> link =
      AnnouncementCheck(services_.announcementHost, services_.http, services_.desktop);
  if (!link) return;
  promoLink_->SetCaption(link->caption);
  promoLink_->SetTarget(link->target);
}

QSize FittedSize(QSize size, QSize frameExtra, QRect available, QSize smallest) {
  return size.boundedTo(available.size() - frameExtra).expandedTo(smallest);
}

QPoint WindowPlace(QSize frameSize, QRect available) {
  const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize, available);
  return {std::max(centred.left(), available.left()), std::max(centred.top(), available.top())};
}

namespace {

// The frame a window manager will draw around the window, until it is known:
// a caption above and a thin border around.
QSize LikelyFrameSize(const QWidget& window) {
  const int caption = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const int border = 4;
  return window.size() + QSize(2 * border, caption + 2 * border);
}

}  // namespace

void StartWindow(MainWindow& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // move() places the frame, so its top-left is what must stay on the screen.
  if (screen != nullptr) {
    const QSize frameExtra = LikelyFrameSize(window) - window.size();
    window.resize(FittedSize(window.size(), frameExtra, screen->availableGeometry(),
                             MainWindow::SmallestSize()));
    window.move(WindowPlace(LikelyFrameSize(window), screen->availableGeometry()));
  }
  window.RunCreatedEvent();
  window.show();
  if (screen == nullptr) return;
  // Once shown, the real frame is known: pull it back should the guess
  // have left its corner off the screen.
  const QRect frame = window.frameGeometry();
  const QRect available = screen->availableGeometry();
  if (frame.left() < available.left() || frame.top() < available.top())
    window.move(WindowPlace(frame.size(), available));
}

}  // namespace tolvane
