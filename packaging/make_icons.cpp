// Writes the program's icon as PNG files laid out like the hicolor icon
// theme, for installing: OUTPUT_DIR/NxN/apps/tolvane.png at every size the
// theme expects; given ICO_FILE too, the same sizes as one Windows icon
// file. The picture is the one the window shows (AppIconImage).
// Usage: tolvane_icons OUTPUT_DIR [ICO_FILE]
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include "ui/app_icon.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// One picture of an icon file as Windows has always read it: a 32-bit
// bottom-up bitmap (its height counted twice), then an all-clear mask.
QByteArray BitmapEntry(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QByteArray entry;
  QDataStream out(&entry, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint32(40) << qint32(image.width()) << qint32(image.height() * 2) << quint16(1)
      << quint16(32) << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint32(0)
      << quint32(0);
  for (int y = image.height() - 1; y >= 0; --y) {
    out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
  }
  const int maskRow = (image.width() + 31) / 32 * 4;
  entry.append(QByteArray(maskRow * image.height(), '\0'));
  return entry;
}

// An .ico file holding every size; 256 pixels as PNG, as Windows expects.
QByteArray IconFile() {
  QList<QByteArray> entries;
  for (const int size : kSizes) {
    const QImage image = tolvane::AppIconImage(size);
    if (size < 256) {
      entries << BitmapEntry(image);
      continue;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    entries << png;
  }
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16(0) << quint16(1) << quint16(entries.size());
  quint32 offset = 6 + 16 * entries.size();
  for (int i = 0; i < entries.size(); ++i) {
    const int size = kSizes[i];
    out << quint8(size == 256 ? 0 : size) << quint8(size == 256 ? 0 : size) << quint8(0)
        << quint8(0) << quint16(1) << quint16(32) << quint32(entries[i].size()) << offset;
    offset += entries[i].size();
  }
  for (const QByteArray& entry : entries) out.writeRawData(entry.constData(), entry.size());
  return file;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  QTextStream errors(stderr);
  if (arguments.size() != 2 && arguments.size() != 3) {
    errors << "usage: tolvane_icons OUTPUT_DIR [ICO_FILE]\n";
    return 2;
  }

  const QDir output(arguments.at(1));
  for (const int size : kSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString path = output.filePath(folder + QStringLiteral("/tolvane.png"));
    if (!output.mkpath(folder) || !tolvane::AppIconImage(size).save(path, "PNG")) {
      errors << "cannot write " << path << '\n';
      return 1;
    }
  }
  if (arguments.size() == 3) {
    QFile ico(arguments.at(2));
    const QByteArray bytes = IconFile();
    if (!ico.open(QIODevice::WriteOnly) || ico.write(bytes) != bytes.size()) {
      errors << "cannot write " << arguments.at(2) << '\n';
      return 1;
    }
  }
  return 0;
}
