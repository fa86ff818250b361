// The window's created event: tooltips, then the announcement check.
#include "ui/startup.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>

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

void StartWindow(MainWindow& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           screen->availableGeometry()));
  window.RunCreatedEvent();
  window.show();
}

}  // namespace tolvane
