// Draws the window as a user sees it after choosing a small folder and typing
// an insert rule, and saves it as a PNG: the README's picture.
// Usage: tolvane_screenshot OUTPUT.png [--initial] [--dark]
// --dark draws it under the Fusion style with a dark palette, as a desktop
// with a dark theme gives it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "ui/main_window.h"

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

}  // namespace

int main(int argc, char* argv[]) {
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
  window.RunCreatedEvent();
  window.show();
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
  // Whatever the last steps queued (layouts, the forecast's end) goes first.
  QTest::qWait(0);
  return window.grab().save(arguments.at(1)) ? 0 : 1;
}
