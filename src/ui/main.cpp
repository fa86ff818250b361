// The program: the command line is read first (--help and --version need
// no display), then the current directory becomes the program's own, the
// window is made hidden with every control in its first state, and
// StartWindow runs its created event before showing it. A folder named on
// the command line is chosen only after that, so a remote stop comes first.
#include <QApplication>
#include <QDir>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "announce/announcement.h"
#include "platform/program.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_network_view.h"
#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/standard_translation.h"
#include "ui/startup.h"
#include "ui/window_report.h"

int main(int argc, char* argv[]) {
  tolvane::PrepareProcess();
  const std::vector<std::string> arguments = tolvane::ProgramArguments(argc, argv);
  // Taken before the directory changes: a relative folder is the user's.
  const tolvane::CommandLine command =
      tolvane::ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()),
                                tolvane::RelativeArgumentBase());
  switch (command.action) {
    case tolvane::CommandLine::Action::Help:
      tolvane::UseParentConsole();
      tolvane::PrintText(stdout, tolvane::HelpText());
      return 0;
    case tolvane::CommandLine::Action::Version:
      tolvane::UseParentConsole();
      tolvane::PrintText(stdout, tolvane::VersionText());
      return 0;
    case tolvane::CommandLine::Action::Misuse:
      tolvane::UseParentConsole();
      tolvane::PrintText(stderr, tolvane::MisuseText(command.misuse));
      return 2;
    case tolvane::CommandLine::Action::Run:
      break;
  }
  const std::optional<std::string> folder =
      command.folder ? std::optional(tolvane::FullFolderPath(*command.folder)) : std::nullopt;

  // Qt reads no option of its own from the command line: it gets the name alone.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("tolvane"));
  tolvane::InstallStandardTranslation(application);
  QDir::setCurrent(tolvane::ToQString(tolvane::ProgramDirectory()));

  const auto fileSystem = tolvane::MakeFileSystem();
  const auto desktop = tolvane::MakeDesktop();
  // The system's view of the network as Qt reads it, now that an
  // application runs to load its backend.
  const auto http =
      tolvane::MakeHttpClient(tolvane::ConfiguredConnectionTestUrl(), {}, &tolvane::QtSaysOffline);
  tolvane::MainWindow window({*fileSystem, *desktop, *http, tolvane::ConfiguredAnnouncementHost()});
  tolvane::StartWindow(window);
  if (folder) window.OpenFolderArgument(*folder);
  tolvane::ReportWindowWhenAsked(window);
  return QApplication::exec();
}
