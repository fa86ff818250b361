// Start-up: the current directory becomes the program's own, the window is
// made hidden and centred, its created event runs (which may end the
// program), and only then is it shown.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStyle>

#include "announce/announcement.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_file_system.h"
#include "platform/qt_desktop.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tolvane"));
  QDir::setCurrent(tolvane::ToQString(tolvane::LinuxFileSystem::ProgramDirectory()));

  tolvane::LinuxFileSystem fileSystem;
  tolvane::QtDesktop desktop;
  tolvane::CurlHttpClient http;
  tolvane::MainWindow window({fileSystem, desktop, http, tolvane::ConfiguredAnnouncementHost()});
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                         QGuiApplication::primaryScreen()->availableGeometry()));
  window.RunCreatedEvent();
  window.show();
  return QApplication::exec();
}
