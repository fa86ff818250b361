// Writes the manual page tolvane(1) from the very text --help prints, so the
// two never disagree. Usage: tolvane_manpage OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "ui/command_line.h"

namespace {

// roff takes a leading "." or "'" as a request and "\" as an escape.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: tolvane_manpage OUTPUT\n";
    return 2;
  }
  std::ostringstream page;
  std::string version = tolvane::VersionText();
  if (!version.empty() && version.back() == '\n') version.pop_back();
  page << ".TH TOLVANE 1 \"\" \"" << Roff(version) << "\" \"User Commands\"\n";
  page << ".SH NAME\ntolvane \\- batch renamer for the files or folders of one directory\n";

  std::istringstream help(tolvane::HelpText());
  std::string line;
  std::getline(help, line);  // the usage line: "用法：tolvane ..."
  const std::size_t command = line.find("tolvane");
  page << ".SH SYNOPSIS\n.B tolvane\n"
       << Roff(Trim(std::string_view(line).substr(command + 7))) << "\n";
  page << ".SH DESCRIPTION\n";
  bool options = false;
  while (std::getline(help, line)) {
    if (line.empty()) {
      if (!options) page << ".SH OPTIONS\n";
      options = true;
      continue;
    }
    if (!options) {
      page << Roff(line) << "\n";
      continue;
    }
    // "  -h, --help      显示本说明并退出": the term, two or more blanks, its text.
    const std::string_view entry = Trim(line);
    const std::size_t gap = entry.find("  ");
    page << ".TP\n.B " << Roff(entry.substr(0, gap)) << "\n"
         << Roff(gap == std::string_view::npos ? "" : Trim(entry.substr(gap))) << "\n";
  }
  page << ".SH FILES\n.TP\n.I jl.txt\n"
          "The record of every rename, beside the program, or in the user's data directory "
          "(~/.local/share/tolvane) where the program's folder cannot be written.\n";

  std::ofstream out(argv[1], std::ios::binary);
  out << page.str();
  return out ? 0 : 1;
}
