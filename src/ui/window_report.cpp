/*
 * Writes down what the window shows and then ends the program, for a run started with the report
 * variable set. A timer owned by the window polls until the window is no longer busy; that tick
 * stops the timer, writes the text, saves the picture and asks the event loop to exit.
 */
#include "ui/window_report.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include "ui/main_window.h"

namespace tolvane {
namespace {

QByteArray Report(QWidget& window) {
  QByteArray report = "title=" + window.windowTitle().toUtf8() + '\n';
  report += "visible=" + QByteArray(window.isVisible() ? "1" : "0") + '\n';
  if (const auto* box = window.findChild<QLineEdit*>(QStringLiteral("DirectoryBox"))) {
    report += "directory=" + box->text().toUtf8() + '\n';
  }
  if (const auto* list = window.findChild<QTableView*>(QStringLiteral("RenameList"))) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      report += "row=" + model->index(row, 0).data().toString().toUtf8() + '\n';
    }
  }
  return report;
}

}  // namespace

void ReportWindowWhenAsked(MainWindow& window) {
  const QString path = qEnvironmentVariable("TOLVANE_WINDOW_REPORT");
  if (path.isEmpty()) return;
  // Looks again until the window's listing has ended: it runs apart.
  auto* wait = new QTimer(&window);
  wait->setInterval(10);
  QObject::connect(wait, &QTimer::timeout, &window, [&window, wait, path] {
    if (window.Busy()) return;
    wait->stop();
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(Report(window)) >= 0;
    file.close();
    window.grab().save(path + QStringLiteral(".png"), "PNG");
    // The text report alone decides the exit code: a file that can't be opened or written gives 1,
    // while a picture that fails to save changes nothing.
    QApplication::exit(written ? 0 : 1);
  });
  wait->start();
}

}  // namespace tolvane
