// The program: the current directory becomes the program's own, the window
// is made hidden with every control in its first state, and StartWindow runs
// its created event before showing it.
#include <QApplication>
#include <QDir>

#include "announce/announcement.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_file_system.h"
#include "platform/qt_desktop.h"
#include "platform/qt_text.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tolvane"));
  QDir::setCurrent(tolvane::ToQString(tolvane::LinuxFileSystem::ProgramDirectory()));

  tolvane::LinuxFileSystem fileSystem;
  tolvane::QtDesktop desktop;
  tolvane::CurlHttpClient http;
  tolvane::MainWindow window({fileSystem, desktop, http, tolvane::ConfiguredAnnouncementHost()});
  tolvane::StartWindow(window);
  return QApplication::exec();
}
