#include "ui/promo_link.h"

#include <QMouseEvent>

#include "platform/qt/qt_text.h"

namespace tolvane {

PromoLink::PromoLink(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setAlignment(Qt::AlignCenter);
  ShowAsLink(false);
}

void PromoLink::SetCaption(const Text& caption) { setText(ToQString(caption)); }

void PromoLink::SetTarget(const Text& target) {
  target_ = target;
  ShowAsLink(!target_.empty());
}

void PromoLink::ShowAsLink(bool link) {
  if (link)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  QFont linkFont = font();
  linkFont.setUnderline(link);
  setFont(linkFont);
  // The link's blue comes with a white ground of its own, so it stays
  // readable when the desktop's palette is dark; plain text takes the
  // palette's own pair.
  setPalette(QPalette());
  if (link) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 204));
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
  }
  setAutoFillBackground(link);
}

void PromoLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      !target_.empty())
    emit activated(target_);
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tolvane
