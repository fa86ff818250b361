#include "ui/rule_group_box.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tolvane {

void RuleGroupBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  // Every style draws the label with textColor when it is set.
  option.textColor = Qt::transparent;
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tolvane
