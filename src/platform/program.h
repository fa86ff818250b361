#pragma once

// What the program's start needs from the system before any window exists:
// its arguments, its console, and the folder named on its command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The arguments after the program's name, in UTF-8. Windows reads them from
// the wide command line, so a name outside the ANSI code page survives, and
// an argument ending in a quote ends in a backslash instead: "D:\" reads so.
// ProgramArguments(2, {"tolvane", "/tmp"}) == {"/tmp"} on Linux
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// The folder a relative folder argument is taken from, in UTF-8, as
// ParseCommandLine wants it: the current directory on Linux; "" on Windows,
// where FullFolderPath resolves relative and drive-relative forms itself.
[[nodiscard]] std::string RelativeArgumentBase();

// A folder from the command line as the system writes a full path, in
// UTF-8, while the current directory is still the user's: unchanged on
// Linux; on Windows absolute, in backslashes, a drive root as "D:\".
// FullFolderPath("C:/a/./b") == "C:\\a\\b" on Windows
[[nodiscard]] std::string FullFolderPath(const std::string& folder);

// Makes standard output and error reach the console the program was
// started from. A Windows program with a window has none of its own, so it
// attaches to its parent's, unless its output already goes to a pipe or a
// file. Nothing to do on Linux.
void UseParentConsole();

// Writes UTF-8 text to stream (standard output or error): the bytes as they
// are to a pipe or a file; on a Windows console as wide characters, so the
// console's code page cannot garble them.
void PrintText(std::FILE* stream, std::string_view utf8);

}  // namespace tolvane
