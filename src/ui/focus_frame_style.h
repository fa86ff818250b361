#pragma once

#include <QProxyStyle>

namespace tolvane {

// The application's style, with one change for push buttons: keyboard
// focus adds a dotted frame inside the button, so a focused button cannot
// be taken for the default button, whose frame the style draws at the edge.
class FocusFrameStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  // Wraps a fresh copy of the application's current style.
  FocusFrameStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

  static constexpr int kInset = 3;  // pixels from the button's edge to the dotted frame
};

}  // namespace tolvane
