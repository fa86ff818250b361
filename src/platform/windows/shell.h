#pragma once

#include <string>

#include "platform/shell.h"

namespace tolvane {

// Notepad for the record and the shell for links, as Windows programs have
// them. The window's thread alone, as SystemShell says.
class WindowsShell final : public SystemShell {
 public:
  // CreateProcessW on ViewerCommandLine(path), without waiting for it.
  // Notepad, once started, shows the file or says itself why not.
  bool OpenTextFile(const Text& path) override;

  // ShellExecuteW's "open" on the address.
  bool OpenAddress(const Text& address) override;
};

namespace detail {

// The command that shows the record: "Notepad " and the path, unquoted, as
// the program always started it (Notepad takes the rest of its line as the
// file's name, spaces included).
// ViewerCommandLine(L"C:\\a b\\jl.txt") == L"Notepad C:\\a b\\jl.txt"
[[nodiscard]] std::wstring ViewerCommandLine(const std::wstring& path);

}  // namespace detail

}  // namespace tolvane
