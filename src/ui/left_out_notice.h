#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

#include "list/listing.h"

namespace tolvane {

// What a listing could not list, in the user's words, one line per reason;
// empty when nothing was left out.
// LeftOutText(three names not UTF-8) == "3 个名称无法显示，已略过（不是有效的 UTF-8）"
[[nodiscard]] QString LeftOutText(const LeftOutCounts& counts);

// A short note over the foot of the list, "LeftOutNotice", telling that the
// latest listing left entries out. Not modal and never focused: it goes by
// itself after a few seconds, on a click, or with the next listing. The
// status box is not touched.
class LeftOutNotice final : public QLabel {
  Q_OBJECT

 public:
  // Shows the notice of list's window for counts, made on first use; a
  // listing that left nothing out hides it.
  static void ShowFor(QWidget* list, const LeftOutCounts& counts);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  explicit LeftOutNotice(QWidget* window);
  void Show(QWidget* list, const QString& text);

  QTimer hideTimer_;
};

}  // namespace tolvane
