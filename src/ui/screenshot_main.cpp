// Draws the window as a user sees it after choosing a small folder and typing
// an insert rule, and saves it as a PNG: the README's picture.
// Usage: tolvane_screenshot OUTPUT.png [--initial] [--dark] [--start]
//                           [--size WxH | --smallest] [--check]
//                           [--screen WxH] [--scale FACTOR]
// --dark draws it under the Fusion style with a dark palette, as a desktop
// with a dark theme gives it. --screen and --scale draw it on the offscreen
// platform's one screen of that many pixels, scaled (QT_SCALE_FACTOR).
// --start opens it as the program does, sized
// and placed for the primary screen. --check then looks at what was drawn
// as a user would, and fails (exit 3, each fault on stderr) unless the
// window is on the screen's available area, every control is whole inside
// it, the list shows rows and no caption is cut.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "ui/caption_label.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

// Chooses the prepared folder without a dialog.
class PreparedFolder final : public tolvane::Desktop {
 public:
  explicit PreparedFolder(tolvane::Text folder) : folder_(std::move(folder)) {}
  tolvane::MessageAnswer ShowMessageBox(const tolvane::Text&, tolvane::MessageKind,
                                        const tolvane::Text&) override {
    return tolvane::kAnswerOk;
  }
  tolvane::Text ChooseFolder(const tolvane::Text&, const tolvane::Text&) override {
    return folder_;
  }
  bool OpenTextFile(const tolvane::Text&, std::function<void()>) override { return false; }
  bool OpenUrl(const tolvane::Text&) override { return false; }
  [[noreturn]] void EndProgram() override { std::_Exit(0); }

 private:
  tolvane::Text folder_;
};

QPalette DarkPalette() {
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(230, 230, 230);
  const QColor disabled(127, 127, 127);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Link, QColor(42, 130, 218));
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabled);
  return palette;
}

// --screen WxH and --scale FACTOR, set before the application reads them:
// the offscreen platform's screen comes from a file beside the picture.
void UseScreen(int argc, char* argv[]) {
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  };
  for (int i = 2; i + 1 < argc; ++i) {
    const std::string value = argv[i + 1];
    if (std::strcmp(argv[i], "--scale") == 0 &&
        value.find_first_not_of("0123456789.") == std::string::npos)
      qputenv("QT_SCALE_FACTOR", value.c_str());
    if (std::strcmp(argv[i], "--screen") != 0) continue;
    const std::size_t x = value.find('x');
    if (x == std::string::npos || !digits(value.substr(0, x)) || !digits(value.substr(x + 1)))
      continue;
    const std::string config = std::string(argv[1]) + ".screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )"
                          << value.substr(0, x) << R"(, "height": )" << value.substr(x + 1)
                          << "}]}\n";
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str());
  }
}

// What a user would find wrong with the window as drawn; empty when nothing.
QStringList Faults(tolvane::MainWindow& window, bool listed) {
  QStringList faults;
  const auto name = [](const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
  };
  const QScreen* screen = window.screen();
  if (screen != nullptr && !screen->availableGeometry().contains(window.frameGeometry()))
    faults << QStringLiteral("the window leaves the screen's available area");
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->isWindow() || !control->isVisibleTo(&window)) continue;
    const QRect onWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (!window.rect().contains(onWindow)) faults << name(control) + QStringLiteral(" is cut off");
    // A caption is whole where its control is as large as the caption needs.
    if (qobject_cast<const tolvane::CaptionLabel*>(control) != nullptr ||
        qobject_cast<const QCheckBox*>(control) != nullptr ||
        qobject_cast<const QRadioButton*>(control) != nullptr) {
      const QSize wanted = control->sizeHint();
      if (control->width() < wanted.width() || control->height() < wanted.height()) {
        faults << QStringLiteral("%1's caption is cut: %2x%3 of %4x%5")
                      .arg(name(control))
                      .arg(control->width())
                      .arg(control->height())
                      .arg(wanted.width())
                      .arg(wanted.height());
      }
    }
  }
  const auto* list = window.findChild<QTableView*>(QStringLiteral("RenameList"));
  const int rowHeight = list->verticalHeader()->defaultSectionSize();
  constexpr int kLeastRows = 5;
  if (list->viewport()->height() < kLeastRows * rowHeight)
    faults << QStringLiteral("the list has room for fewer than %1 rows").arg(kLeastRows);
  if (listed && list->model()->rowCount() > 0 &&
      !list->viewport()->rect().intersects(list->visualRect(list->model()->index(0, 0))))
    faults << QStringLiteral("the list shows no row");
  return faults;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc >= 2) UseScreen(argc, argv);
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 2) return 2;
  const bool initial = arguments.contains(QStringLiteral("--initial"));
  if (arguments.contains(QStringLiteral("--dark"))) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkPalette());
  }

  QTemporaryDir folder;
  for (const QString& name : {QStringLiteral("IMG_0412.jpg"), QStringLiteral("IMG_0413.jpg"),
                              QStringLiteral("IMG_0415.JPG"), QStringLiteral("旅行 日记.txt"),
                              QStringLiteral("报告 2026.docx"), QStringLiteral("README")}) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return 1;
  }

  const auto fileSystem = tolvane::MakeFileSystem(tolvane::FromQString(folder.path()));
  PreparedFolder desktop(tolvane::FromQString(folder.path()));
  const auto http = tolvane::MakeHttpClient(tolvane::ConfiguredConnectionTestUrl());
  tolvane::MainWindow window({*fileSystem, desktop, *http, tolvane::Text()});
  if (arguments.contains(QStringLiteral("--start"))) {
    tolvane::StartWindow(window);
  } else {
    window.RunCreatedEvent();
    window.show();
  }
  if (!initial) {
    window.findChild<QAbstractButton*>(QStringLiteral("BrowseButton"))->click();
    // The listing runs apart: its rows are shown once it has ended.
    if (!QTest::qWaitFor([&] { return !window.Busy(); }, 60000)) return 1;
    window.findChild<QAbstractButton*>(QStringLiteral("InsertModeRadio"))->click();
    auto* position = window.findChild<QLineEdit*>(QStringLiteral("InsertPositionBox"));
    position->setText(QStringLiteral("3"));
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("InsertTextBox"));
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("_v2"));
  }
  // --size WxH: the window grown or shrunk to that size (never below its smallest).
  const qsizetype sizeAt = arguments.indexOf(QStringLiteral("--size"));
  if (sizeAt > 0 && sizeAt + 1 < arguments.size()) {
    const QStringList wh = arguments.at(sizeAt + 1).split(QLatin1Char('x'));
    if (wh.size() == 2) window.resize(wh[0].toInt(), wh[1].toInt());
  }
  if (arguments.contains(QStringLiteral("--smallest")))
    window.resize(tolvane::MainWindow::SmallestSize());
  // Whatever the last steps queued (layouts, the forecast's end) goes first.
  QTest::qWait(0);
  if (!window.grab().save(arguments.at(1))) return 1;
  if (!arguments.contains(QStringLiteral("--check"))) return 0;
  const QStringList faults = Faults(window, !initial);
  for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
  qInfo("%dx%d at %g: %s", window.width(), window.height(), window.devicePixelRatioF(),
        faults.isEmpty() ? "whole" : "faulty");
  return faults.isEmpty() ? 0 : 3;
}
