/*
 * Paints the icon from vector shapes at a requested pixel size; AppIcon repeats this for seven
 * sizes and gathers the results into one QIcon. Later shapes cover earlier ones, so the drawing
 * order matters. QPixmap needs a QGuiApplication, so AppIcon must wait for one.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace tolvane {

QImage AppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Coordinates and pen widths below count in a 48-unit square: at size 96 the 2-unit outline is 4
  // pixels wide.
  painter.scale(size / 48.0, size / 48.0);

  // A sheet of paper with a folded corner.
  QPainterPath sheet;
  sheet.moveTo(8, 3);
  sheet.lineTo(32, 3);
  sheet.lineTo(42, 13);
  sheet.lineTo(42, 45);
  sheet.lineTo(8, 45);
  sheet.closeSubpath();
  painter.setPen(QPen(QColor(60, 72, 88), 2));
  painter.setBrush(QColor(250, 250, 247));
  painter.drawPath(sheet);
  painter.setBrush(QColor(210, 214, 220));
  painter.drawPolygon(QPolygonF({QPointF(32, 3), QPointF(32, 13), QPointF(42, 13)}));

  // The old name, struck through, and the new one below it.
  painter.setPen(QPen(QColor(150, 155, 165), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(13, 17), QPointF(27, 17));
  painter.setPen(QPen(QColor(208, 52, 44), 2));
  // Drawn after the grey line and 2 units longer at each end, so the red stays visible over it.
  painter.drawLine(QPointF(11, 17), QPointF(29, 17));
  painter.setPen(QPen(QColor(30, 110, 200), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(13, 38), QPointF(34, 38));

  // The arrow between them.
  painter.setPen(QPen(QColor(30, 150, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(20, 22), QPointF(20, 31));
  painter.drawLine(QPointF(15, 27), QPointF(20, 32));
  painter.drawLine(QPointF(25, 27), QPointF(20, 32));
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  return icon;
}

}  // namespace tolvane
