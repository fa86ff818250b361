#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What the program was asked to do on its command line. Read before any
// window exists, so --help and --version need no display.
struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  std::optional<std::string> folder;  // Run: the folder to choose, absolute
  std::string misuse;                 // Misuse: what was wrong, for the user
};

// Reads the arguments after the program's name: "--help" or "-h", "--version"
// or "-V", "--" (every later argument is a folder) and at most one folder.
// Anything else that starts with "-" is a misuse. A relative folder is taken from
// currentDirectory; "." components, doubled and trailing "/" are dropped,
// ".." is kept for the system to resolve.
// ParseCommandLine({"a/./b/"}, "/home/u").folder == "/home/u/a/b"
// ParseCommandLine({"-x"}, "/").action == CommandLine::Action::Misuse
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                                           std::string_view currentDirectory);

// The text --help prints on standard output.
[[nodiscard]] std::string HelpText();

// The text --version prints on standard output: "Tolvane 1.0\n".
[[nodiscard]] std::string VersionText();

// What a misuse prints on standard error: the problem, then the usage.
[[nodiscard]] std::string MisuseText(std::string_view misuse);

}  // namespace tolvane
