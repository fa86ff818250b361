/*
 * Puts short plain-text notes over the foot of a list and words two kinds of them. ShowLeftOutNote
 * and ShowBatchSummaryNote turn counts into text and hand it to ListNote::Show with a fixed name
 * and duration. Show looks the name up among the window's direct children, so a later call reuses
 * the same label, and ShowOver then fills, places and times it. An empty text hides the note, so
 * callers need no check of their own.
 */
#include "ui/list_note.h"

#include <QMouseEvent>

namespace tolvane {
namespace {

constexpr int kLeftOutMilliseconds = 8000;
constexpr int kSummaryMilliseconds = 5000;
constexpr int kMargin = 6;

}  // namespace

ListNote::ListNote(QWidget* window, const QString& name) : QLabel(window) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(true);
  // Left to itself, QLabel would guess the format and could render a text that looks like HTML.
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
  // An explicit hide keeps a note made before its window is shown from appearing along with it.
  hide();
}

void ListNote::Show(QWidget* list, const QString& name, const QString& text, int milliseconds) {
  QWidget* window = list->window();
  auto* note = window->findChild<ListNote*>(name, Qt::FindDirectChildrenOnly);
  if (text.isEmpty()) {
    if (note) note->hide();
    return;
  }
  // The window is the parent and deletes the note.
  if (!note) note = new ListNote(window, name);
  note->ShowOver(list, text, milliseconds);
}

void ListNote::ShowOver(QWidget* list, const QString& text, int milliseconds) {
  // The text must be set first, since heightForWidth measures it. For a list 300 wide whose
  // bottom() is 239, the width is 288, and a height of 20 puts the top at 239 - 6 - 20 = 213.
  setText(text);
  // Over the foot of the list, inside its frame.
  const QRect area(list->mapTo(window(), QPoint(0, 0)), list->size());
  const int width = area.width() - 2 * kMargin;
  const int height = heightForWidth(width);
  setGeometry(area.left() + kMargin, area.bottom() - kMargin - height, width, height);
  raise();
  show();
  // Starting a running timer begins it anew, so a replaced text gets its full time.
  hideTimer_.start(milliseconds);
}

void ListNote::mousePressEvent(QMouseEvent* event) {
  hide();
  event->accept();
}

QString LeftOutText(const LeftOutCounts& counts) {
  QStringList lines;
  const auto add = [&](LeftOutReason reason, const QString& text) {
    // A reason with a count of zero adds no line, so no blank lines arise.
    if (counts[reason] > 0) lines << text.arg(counts[reason]);
  };
  add(LeftOutReason::NotUtf8, QStringLiteral("%1 个名称无法显示，已略过（不是有效的 UTF-8）"));
  add(LeftOutReason::UnpairedSurrogate,
      QStringLiteral("%1 个名称无法显示，已略过（含不成对的 UTF-16 代理项）"));
  add(LeftOutReason::Vanished, QStringLiteral("%1 个条目在读取时已消失，已略过"));
  add(LeftOutReason::NoWayBack,
      QStringLiteral("%1 个名称无法显示，已略过（名称无法转换，不能找回原条目）"));
  return lines.join(QLatin1Char('\n'));
}

void ShowLeftOutNote(QWidget* list, const LeftOutCounts& counts) {
  ListNote::Show(list, QStringLiteral("LeftOutNotice"), LeftOutText(counts), kLeftOutMilliseconds);
}

QString BatchSummaryText(const BatchOutcome& outcome) {
  if (outcome.succeeded + outcome.failed + outcome.withoutNewName == 0) return {};
  // This part stays even at zero: 0 done and 2 failed gives "已重命名 0 个，2 个失败".
  QString text = QStringLiteral("已重命名 %1 个").arg(outcome.succeeded);
  if (outcome.failed > 0) text += QStringLiteral("，%1 个失败").arg(outcome.failed);
  if (outcome.withoutNewName > 0)
    text += QStringLiteral("，%1 个没有新名").arg(outcome.withoutNewName);
  if (outcome.stopped) text += QStringLiteral("，已停止");
  return text;
}

void ShowBatchSummaryNote(QWidget* list, const BatchOutcome& outcome) {
  ListNote::Show(list, QStringLiteral("BatchSummaryNote"), BatchSummaryText(outcome),
                 kSummaryMilliseconds);
}

}  // namespace tolvane
