#pragma once

#include <QLabel>

#include "text/text.h"

namespace tolvane {

// The link at the bottom left. Its caption comes from the network, so it is
// always shown as plain text; a click opens the target when there is one.
// Without a target it looks like the plain label it then is: no hand
// cursor, no underline, no link colour.
class PromoLink final : public QLabel {
  Q_OBJECT

 public:
  explicit PromoLink(QWidget* parent = nullptr);

  void SetCaption(const Text& caption);
  void SetTarget(const Text& target);
  [[nodiscard]] const Text& Target() const { return target_; }

 signals:
  void activated(const Text& target);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowAsLink(bool link);

  Text target_;
};

}  // namespace tolvane
