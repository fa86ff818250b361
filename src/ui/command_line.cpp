/*
 * Turns the arguments into one CommandLine and supplies the texts to print for help, version and
 * misuse. ParseCommandLine reads from left to right and returns at the first help, version or
 * faulty argument, dropping a folder already read. Folders are cleaned as text alone, without
 * looking at the disk.
 */
#include "ui/command_line.h"

namespace tolvane {
namespace {

constexpr std::string_view kUsage = "用法：tolvane [-h|--help] [-V|--version] [[--] 文件夹]\n";

// Absolute, without "." components or doubled and trailing separators.
std::string CleanFolderPath(std::string_view folder, std::string_view currentDirectory) {
  if (folder.empty()) return {};  // names no folder; the window says so
  std::string joined;
  if (folder.front() != '/' && !currentDirectory.empty()) {
    joined = currentDirectory;
    joined += '/';
  }
  joined += folder;
  std::string clean;
  std::size_t start = 0;
  // Splits at each "/" and rejoins the parts worth keeping: "/home/u/a/./b/" yields empty parts at
  // both ends and a ".", all skipped, leaving "/home/u/a/b".
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part(joined.data() + start, end - start);
    if (!part.empty() && part != ".") {
      if (!clean.empty() || joined.front() == '/') clean += '/';
      clean += part;
    }
    start = end + 1;
  }
  // No part was kept: "//" becomes "/", and "." with no current directory stays ".".
  if (clean.empty()) clean = joined.front() == '/' ? "/" : ".";
  return clean;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                             std::string_view currentDirectory) {
  CommandLine command;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // A lone "-" is too short to be an option and counts as a folder.
    const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (option && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Order decides: "-h -x" gives Help, but "-x -h" gives Misuse.
    if (option && (argument == "--help" || argument == "-h"))
      return {CommandLine::Action::Help, {}, {}};
    if (option && (argument == "--version" || argument == "-V"))
      return {CommandLine::Action::Version, {}, {}};
    if (option) {
      return {CommandLine::Action::Misuse, {}, "未知选项：" + std::string(argument)};
    }
    // Tests whether a folder was given, not whether it has text, so an empty argument also uses up
    // the single place.
    if (command.folder) {
      return {CommandLine::Action::Misuse, {}, "只能给出一个文件夹：" + std::string(argument)};
    }
    command.folder = CleanFolderPath(argument, currentDirectory);
  }
  return command;
}

std::string HelpText() {
  return std::string(kUsage) +
         "批量重命名一个目录中的文件或文件夹。\n"
         "\n"
         "  文件夹          打开窗口并选中这个文件夹，如同用“...”按钮选择它\n"
         "  --              其后的参数是文件夹，即使它以“-”开头\n"
         "  -h, --help      显示本说明并退出\n"
         "  -V, --version   显示版本并退出\n";
}

std::string VersionText() { return "Tolvane 1.0\n"; }

std::string MisuseText(std::string_view misuse) {
  return "tolvane: " + std::string(misuse) + "\n" + std::string(kUsage) +
         "运行 tolvane --help 查看说明。\n";
}

}  // namespace tolvane
