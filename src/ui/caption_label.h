#pragma once

#include <QLabel>

namespace tolvane {

// A transparent label whose caption spaces its lines, and the words of one
// line, on a fixed grid: the captions use blank lines and runs of spaces to
// sit beside the boxes, which only works if every font spaces them the same.
class CaptionLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit CaptionLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  // What the grid covers: from the top-left corner to the end of the
  // widest line's last word and the foot of the last line that holds one.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kLineStep = 13;   // pixels from one line to the next
  static constexpr int kSpaceWidth = 6;  // pixels per space
  static constexpr int kWideWidth = 12;  // pixels per double-width character

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
