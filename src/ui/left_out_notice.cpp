/*
 * Turns a listing's left-out counts into text and floats it over the list in a label that hides
 * itself. ShowFor is the way in: it finds the window's notice by object name or makes one, then
 * Show places it and starts the timer.
 */
#include "ui/left_out_notice.h"

#include <QMouseEvent>

namespace tolvane {
namespace {

constexpr int kShownMilliseconds = 8000;
constexpr int kMargin = 6;

}  // namespace

QString LeftOutText(const LeftOutCounts& counts) {
  QStringList lines;
  // Reasons with a zero count add no line: three names not UTF-8 and one vanished entry give two
  // lines, in the order of the calls below.
  const auto add = [&](LeftOutReason reason, const QString& text) {
    if (counts[reason] > 0) lines << text.arg(counts[reason]);
  };
  add(LeftOutReason::NotUtf8, QStringLiteral("%1 个名称无法显示，已略过（不是有效的 UTF-8）"));
  add(LeftOutReason::UnpairedSurrogate,
      QStringLiteral("%1 个名称无法显示，已略过（含不成对的 UTF-16 代理项）"));
  add(LeftOutReason::Vanished, QStringLiteral("%1 个条目在读取时已消失，已略过"));
  return lines.join(QLatin1Char('\n'));
}

// A direct child of the window and in no layout, so showing it moves nothing; ShowFor's search
// relies on both this parent and the object name.
LeftOutNotice::LeftOutNotice(QWidget* window) : QLabel(window) {
  setObjectName(QStringLiteral("LeftOutNotice"));
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::Box);
  setMargin(4);
  // The colours of a tooltip, with their own background: readable in a
  // dark palette too.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void LeftOutNotice::ShowFor(QWidget* list, const LeftOutCounts& counts) {
  QWidget* window = list->window();
  auto* notice = window->findChild<LeftOutNotice*>(QStringLiteral("LeftOutNotice"),
                                                   Qt::FindDirectChildrenOnly);
  // Nothing left out also takes down an older notice, and makes none if there was none.
  if (counts.Total() == 0) {
    if (notice) notice->hide();
    return;
  }
  if (!notice) notice = new LeftOutNotice(window);
  notice->Show(list, LeftOutText(counts));
}

void LeftOutNotice::Show(QWidget* list, const QString& text) {
  // The text must be set before the height is asked for, because the wrapped height depends on it.
  setText(text);
  // Over the foot of the list, inside its frame.
  const QRect area(list->mapTo(window(), QPoint(0, 0)), list->size());
  // A list 400 pixels wide gives a notice of 388.
  const int width = area.width() - 2 * kMargin;
  const int height = heightForWidth(width);
  setGeometry(area.left() + kMargin, area.bottom() - kMargin - height, width, height);
  raise();
  show();
  // Starting a running timer restarts it, so a new text gets its full time.
  hideTimer_.start(kShownMilliseconds);
}

void LeftOutNotice::mousePressEvent(QMouseEvent* event) {
  // The timer keeps running; hiding an already hidden label does nothing.
  hide();
  event->accept();
}

}  // namespace tolvane
