#pragma once

#include <QGroupBox>

namespace tolvane {

// A rule's group box, whose caption lies under the rule's mode radio. The
// caption stays the group's title (it makes the gap in the frame the radio
// sits in, and names the group to a screen reader), but none of it is
// drawn: the radio's own caption stands there, and a style whose fonts or
// margins differ would otherwise show the two overlapping. The frame is
// not drawn under the radio either.
class RuleGroupBox final : public QGroupBox {
 public:
  explicit RuleGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
