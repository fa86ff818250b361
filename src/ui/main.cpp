// The program: the command line is read first (--help and --version need
// no display), then the current directory becomes the program's own, the
// window is made hidden with every control in its first state, and
// StartWindow runs its created event before showing it. A folder named on
// the command line is chosen only after that, so a remote stop comes first.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "announce/announcement.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_network_view.h"
#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/standard_translation.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  tolvane::PrepareProcess();
  // Taken before the directory changes: a relative folder is the user's.
  std::error_code error;
  const std::string currentDirectory = std::filesystem::current_path(error).string();
  const tolvane::CommandLine command = tolvane::ParseCommandLine(
      std::vector<std::string_view>(argv + 1, argv + argc), currentDirectory);
  switch (command.action) {
    case tolvane::CommandLine::Action::Help:
      std::fputs(tolvane::HelpText().c_str(), stdout);
      return 0;
    case tolvane::CommandLine::Action::Version:
      std::fputs(tolvane::VersionText().c_str(), stdout);
      return 0;
    case tolvane::CommandLine::Action::Misuse:
      std::fputs(tolvane::MisuseText(command.misuse).c_str(), stderr);
      return 2;
    case tolvane::CommandLine::Action::Run:
      break;
  }

  // Qt reads no option of its own from the command line: it gets the name alone.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("tolvane"));
  tolvane::InstallStandardTranslation(application);
  QDir::setCurrent(tolvane::ToQString(tolvane::ProgramDirectory()));

  const auto fileSystem = tolvane::MakeFileSystem();
  tolvane::QtDesktop desktop;
  // The system's view of the network as Qt reads it, now that an
  // application runs to load its backend.
  const auto http =
      tolvane::MakeHttpClient(tolvane::ConfiguredConnectionTestUrl(), {}, &tolvane::QtSaysOffline);
  tolvane::MainWindow window({*fileSystem, desktop, *http, tolvane::ConfiguredAnnouncementHost()});
  tolvane::StartWindow(window);
  if (command.folder) window.OpenFolderArgument(*command.folder);
  return QApplication::exec();
}
