#include "ui/caption_label.h"

#include <QPainter>
#include <cmath>

namespace tolvane {

namespace {

// Calls word(line, x, text) for each run of non-blank characters, x where a
// grid of fixed-width spaces and double-width characters starts it.
template <typename Word>
void ForEachWord(const QString& caption, Word word) {
  const QStringList lines = caption.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    int x = 0;
    const QString& line = lines[i];
    qsizetype start = 0;
    while (start < line.size()) {
      if (line[start] == QLatin1Char(' ')) {
        x += CaptionLabel::kSpaceWidth;
        ++start;
        continue;
      }
      qsizetype end = start;
      while (end < line.size() && line[end] != QLatin1Char(' ')) ++end;
      const QString text = line.mid(start, end - start);
      word(static_cast<int>(i), x, text);
      for (const QChar c : text)
        x += c.unicode() < 0x80 ? CaptionLabel::kSpaceWidth : CaptionLabel::kWideWidth;
      start = end;
    }
  }
}

}  // namespace

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  const QFontMetrics metrics(font());
  ForEachWord(text(), [&](int line, int x, const QString& word) {
    painter.drawText(x, line * kLineStep + metrics.ascent(), word);
  });
}

QSize CaptionLabel::sizeHint() const {
  // Unrounded: at 150 % a glyph's foot may fall a third of a pixel lower.
  const QFontMetricsF metrics(font());
  QSizeF size(0, 0);
  ForEachWord(text(), [&](int line, int x, const QString& word) {
    size =
        size.expandedTo({x + metrics.horizontalAdvance(word), line * kLineStep + metrics.height()});
  });
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

}  // namespace tolvane
