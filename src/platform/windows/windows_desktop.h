#pragma once

#include <optional>
#include <string>

#include "platform/qt/qt_desktop.h"

namespace tolvane {

// The Windows desktop: Qt's message boxes and folder chooser, Notepad for
// the record and the shell for links, as Windows programs have them. The
// window's thread alone, as Desktop says.
class WindowsDesktop final : public Desktop {
 public:
  MessageAnswer ShowMessageBox(const Text& text, MessageKind kind, const Text& title) override;
  [[nodiscard]] Text ChooseFolder(const Text& title, const Text& startFolder) override;

  // CreateProcessW on ViewerCommandLine(path), without waiting for it.
  bool OpenTextFile(const Text& path, std::function<void()> failedLater) override;

  // ShellExecuteW's "open" on ShellAddress(address); nothing else is opened.
  bool OpenUrl(const Text& address) override;

  [[noreturn]] void EndProgram() override;

 private:
  QtDesktop qt_;
};

namespace detail {

// The command that shows the record: "Notepad " and the path, unquoted, as
// the program always started it (Notepad takes the rest of its line as the
// file's name, spaces included).
// ViewerCommandLine(L"C:\\a b\\jl.txt") == L"Notepad C:\\a b\\jl.txt"
[[nodiscard]] std::wstring ViewerCommandLine(const std::wstring& path);

// What the shell is given for an address: an http or https address with a
// host that parses strictly (no quote or space), fully percent-encoded, so
// nothing but the address reaches the browser's command line; nothing for
// any other address.
// ShellAddress("http://a.b/\xB1\xA8") == L"http://a.b/%E6%8A%A5" (报)
[[nodiscard]] std::optional<std::wstring> ShellAddress(const Text& address);

}  // namespace detail

}  // namespace tolvane
