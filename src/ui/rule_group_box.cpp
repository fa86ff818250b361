#include "ui/rule_group_box.h"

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
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tolvane
