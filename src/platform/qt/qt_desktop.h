#pragma once

#include <memory>

#include "platform/desktop.h"

namespace tolvane {

// The real desktop: QMessageBox, QFileDialog and QDesktopServices. The
// window's thread alone, as Desktop says.
class QtDesktop final : public Desktop {
 public:
  MessageAnswer ShowMessageBox(const Text& text, MessageKind kind, const Text& title) override;
  [[nodiscard]] Text ChooseFolder(const Text& title, const Text& startFolder) override;
  bool OpenTextFile(const Text& path, std::function<void()> failedLater) override;
  bool OpenUrl(const Text& address) override;
  [[noreturn]] void EndProgram() override;
};

// The desktop of the system this build is for: QtDesktop on Linux; on
// Windows the same boxes and chooser, with Notepad for the record and the
// shell for links (WindowsDesktop).
[[nodiscard]] std::unique_ptr<Desktop> MakeDesktop();

// True for an http:// or https:// address (scheme compared without case).
[[nodiscard]] bool IsHttpAddress(std::string_view address);

}  // namespace tolvane
