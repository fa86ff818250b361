#include "ui/promo_link.h"

#include <QMouseEvent>

#include "platform/qt_text.h"

namespace tolvane {

PromoLink::PromoLink(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignCenter);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  setFont(linkFont);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 204));
  setPalette(colours);
}

void PromoLink::SetCaption(const Text& caption) { setText(ToQString(caption)); }

void PromoLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      !target_.empty())
    emit activated(target_);
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tolvane
