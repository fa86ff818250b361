#include "ui/rule_group_box.h"

#include <QRadioButton>
#include <QRegion>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tolvane {

void RuleGroupBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  // Some styles draw the label with textColor, others with the palette's
  // WindowText; the frame uses neither.
  option.textColor = Qt::transparent;
  option.palette.setColor(QPalette::WindowText, Qt::transparent);
  // Nor the frame under the mode radio standing on it: the radio needs no
  // ground of its own then, which would show as a patch wherever the style
  // shades the frame.
  QRegion clip(rect());
  if (parentWidget() != nullptr) {
    for (const QRadioButton* radio :
         parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
      if (radio->isVisible()) clip -= QRect(mapFromParent(radio->pos()), radio->size());
    }
  }
  painter.setClipRegion(clip);
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tolvane
