// Writes the program's icon as PNG files laid out like the hicolor icon
// theme, for installing: OUTPUT_DIR/NxN/apps/tolvane.png at every size the
// theme expects. The picture is the one the window shows (AppIconImage).
// Usage: tolvane_icons OUTPUT_DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include "ui/app_icon.h"

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  QTextStream errors(stderr);
  if (arguments.size() != 2) {
    errors << "usage: tolvane_icons OUTPUT_DIR\n";
    return 2;
  }

  const QDir output(arguments.at(1));
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString path = output.filePath(folder + QStringLiteral("/tolvane.png"));
    if (!output.mkpath(folder) || !tolvane::AppIconImage(size).save(path, "PNG")) {
      errors << "cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
