#include "platform/qt_desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "platform/qt_text.h"

namespace tolvane {
namespace {

// Message text uses CR LF for its line breaks; Qt wants LF alone.
QString MessageText(const Text& text) {
  QString string = ToQString(text);
  string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return string;
}

int ShowMessageBoxImpl(const Text& text, int flags, const Text& title);

}  // namespace

bool IsHttpAddress(std::string_view address) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (address.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = address[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return startsWithNoCase("http://") || startsWithNoCase("https://");
}

namespace {
int ShowMessageBoxImpl(const Text& text, int flags, const Text& title) {
  QMessageBox box;
  box.setWindowTitle(ToQString(title));
  box.setText(MessageText(text));
  box.setTextFormat(Qt::PlainText);
  switch (flags) {
    case kMessageError:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMessageQuestionYesNo:
      box.setIcon(QMessageBox::Question);
      break;
    case kMessageInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if (flags == kMessageQuestionYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return kAnswerOk;
}
}  // namespace

int QtDesktop::ShowMessageBox(const Text& text, int flags, const Text& title) {
  return ShowMessageBoxImpl(text, flags, title);
}

Text QtDesktop::ChooseFolder(const Text& title, const Text& startFolder) {
  // Never the current directory: that is the program's own.
  QString start = ToQString(startFolder);
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
  const QString folder = QFileDialog::getExistingDirectory(nullptr, ToQString(title), start,
                                                           QFileDialog::ShowDirsOnly);
  // Qt answers with "/"; the box shows the path as the system writes it.
  return FromQString(QDir::toNativeSeparators(folder));
}

bool QtDesktop::OpenTextFile(const Text& path) {
  // A file URL, never a command line: the path cannot be read as options.
  // False when no opener (xdg-open or the desktop's own) could be started.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

bool QtDesktop::OpenUrl(const Text& address) {
  if (!IsHttpAddress(address)) return false;
  const QUrl url(ToQString(address), QUrl::StrictMode);
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

void QtDesktop::EndProgram() {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace tolvane
