/*
 * Paints a dotted frame over a push button the wrapped style has already drawn, when its state
 * carries both focus and keyboard focus change.
 */
#include "ui/focus_frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace tolvane {

// QProxyStyle takes ownership of its base style, so it gets a new one created by name.
FocusFrameStyle::FocusFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton) return;
  // As the styles do, the frame shows once the keyboard has moved the focus.
  const State wanted = State_HasFocus | State_KeyboardFocusChange;
  if ((option->state & wanted) != wanted) return;
  painter->save();
  QPen dotted(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
  dotted.setCosmetic(true);
  painter->setPen(dotted);
  painter->setBrush(Qt::NoBrush);
  painter->setRenderHint(QPainter::Antialiasing, false);
  // The outline reaches one pixel past the width and height, hence the extra 1: an 80-pixel-wide
  // button gets columns 3 to 76.
  painter->drawRect(option->rect.adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
  painter->restore();
}

}  // namespace tolvane
