#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_text.h"

namespace tolvane {
namespace {

// Message text uses CR LF for its line breaks; Qt wants LF alone.
QString MessageText(const Text& text) {
  QString string = ToQString(text);
  string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return string;
}

MessageAnswer ShowMessageBoxImpl(const Text& text, MessageKind kind, const Text& title);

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
MessageAnswer ShowMessageBoxImpl(const Text& text, MessageKind kind, const Text& title) {
  // Over the window it speaks for, not in the middle of the screen.
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(ToQString(title));
  box.setText(MessageText(text));
  box.setTextFormat(Qt::PlainText);
  switch (kind) {
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageKind::QuestionYesNo:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageKind::Ok:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if (kind == MessageKind::QuestionYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return kAnswerOk;
}
}  // namespace

QtDesktop::QtDesktop(std::unique_ptr<SystemShell> shell) : shell_(std::move(shell)) {}

QtDesktop::~QtDesktop() = default;

std::unique_ptr<Desktop> MakeDesktop() { return std::make_unique<QtDesktop>(MakeSystemShell()); }

std::optional<Text> detail::ShellAddress(const Text& address) {
  if (!IsHttpAddress(address)) return std::nullopt;
  const QUrl url(ToQString(address), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url.toString(QUrl::FullyEncoded).toStdString();
}

MessageAnswer QtDesktop::ShowMessageBox(const Text& text, MessageKind kind, const Text& title) {
  return ShowMessageBoxImpl(text, kind, title);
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

bool QtDesktop::OpenTextFile(const Text& path, std::function<void()> failedLater) {
  // The system's viewer, once started, shows the file or says itself why not.
  if (shell_) return shell_->OpenTextFile(path);
  const QString url = QUrl::fromLocalFile(ToQString(path)).toString(QUrl::FullyEncoded);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    // The desktop's own way, if any; it tells only whether it started.
    return QDesktopServices::openUrl(QUrl(url));
  }
  // xdg-open is watched, so that an opener which starts but cannot show the
  // file (a terminal editor as the default, say) is not a silent nothing.
  // The URL is one argument, never a shell string, and starts with
  // "file:", so it cannot be read as an option.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process,
                   [process, failedLater](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || exitCode != 0) && failedLater)
                       failedLater();
                   });
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  // Never parented: destroying a QProcess kills its program, and a viewer
  // still open when the window closes must stay open.
  return true;
}

bool QtDesktop::OpenUrl(const Text& address) {
  if (shell_) {
    const std::optional<Text> encoded = detail::ShellAddress(address);
    return encoded && shell_->OpenAddress(*encoded);
  }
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
