#include "ui/promo_link.h"

#include <QMouseEvent>

#include "platform/qt/qt_text.h"

namespace tolvane {

PromoLink::PromoLink(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignCenter);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  setFont(linkFont);
  // The link's blue comes with a white ground of its own, so it stays
  // readable when the desktop's palette is dark.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 204));
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);
}

void PromoLink::SetCaption(const Text& caption) { setText(ToQString(caption)); }

void PromoLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      !target_.empty())
    emit activated(target_);
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tolvane
