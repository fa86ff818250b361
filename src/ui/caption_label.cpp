#include "ui/caption_label.h"

#include <QPainter>

namespace tolvane {

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  const QFontMetrics metrics(font());
  const QStringList lines = text().split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int baseline = static_cast<int>(i) * kLineStep + metrics.ascent();
    // Each run of non-blank characters starts where a grid of fixed-width
    // spaces and double-width characters would put it.
    int x = 0;
    const QString& line = lines[i];
    qsizetype start = 0;
    while (start < line.size()) {
      if (line[start] == QLatin1Char(' ')) {
        x += kSpaceWidth;
        ++start;
        continue;
      }
      qsizetype end = start;
      while (end < line.size() && line[end] != QLatin1Char(' ')) ++end;
      const QString word = line.mid(start, end - start);
      painter.drawText(x, baseline, word);
      for (const QChar c : word) x += c.unicode() < 0x80 ? kSpaceWidth : kWideWidth;
      start = end;
    }
  }
}

}  // namespace tolvane
