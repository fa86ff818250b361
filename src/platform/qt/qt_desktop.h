#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/desktop.h"
#include "platform/shell.h"

namespace tolvane {

// The real desktop: QMessageBox and QFileDialog; the record's viewer and
// the browser through the system's shell where it has one (Windows: Notepad
// and ShellExecuteW), else through xdg-open and QDesktopServices. The
// window's thread alone, as Desktop says.
class QtDesktop final : public Desktop {
 public:
  explicit QtDesktop(std::unique_ptr<SystemShell> shell = nullptr);
  ~QtDesktop() override;

  MessageAnswer ShowMessageBox(const Text& text, MessageKind kind, const Text& title) override;
  [[nodiscard]] Text ChooseFolder(const Text& title, const Text& startFolder) override;
  bool OpenTextFile(const Text& path, std::function<void()> failedLater) override;
  bool OpenUrl(const Text& address) override;
  [[noreturn]] void EndProgram() override;

 private:
  std::unique_ptr<SystemShell> shell_;
};

// The desktop of the system this build is for: QtDesktop over the system's
// shell (MakeSystemShell).
[[nodiscard]] std::unique_ptr<Desktop> MakeDesktop();

// True for an http:// or https:// address (scheme compared without case).
[[nodiscard]] bool IsHttpAddress(std::string_view address);

namespace detail {

// What a system's shell is given for an address: an http or https address
// with a host that parses strictly (no quote or space), fully
// percent-encoded, so nothing but the address reaches the browser's
// command line; nothing for any other address.
// ShellAddress("http://a.b/\xB1\xA8") == "http://a.b/%E6%8A%A5" (报)
[[nodiscard]] std::optional<Text> ShellAddress(const Text& address);

}  // namespace detail

}  // namespace tolvane
