/*
 * Provides the desktop on Windows by two routes. Message boxes, the folder dialog and the
 * program's end are passed on to qt_, while files and addresses are opened through the Windows
 * API. Those two prepare their string first and return false without starting anything if it
 * cannot be made.
 */
#include "platform/windows/windows_desktop.h"

#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <QUrl>
#include <memory>

#include "platform/network_view.h"
#include "platform/qt/qt_network_view.h"
#include "platform/qt/qt_text.h"
#include "platform/windows/wide.h"

namespace tolvane {

std::unique_ptr<Desktop> MakeDesktop() { return std::make_unique<WindowsDesktop>(); }

// Qt for Windows is built without its network module: the system's own
// view answers.
bool QtSaysOffline() { return SystemSaysOffline(); }

MessageAnswer WindowsDesktop::ShowMessageBox(const Text& text, MessageKind kind,
                                             const Text& title) {
  return qt_.ShowMessageBox(text, kind, title);
}

Text WindowsDesktop::ChooseFolder(const Text& title, const Text& startFolder) {
  return qt_.ChooseFolder(title, startFolder);
}

// Notepad, once started, shows the file or says itself why not.
bool WindowsDesktop::OpenTextFile(const Text& path, std::function<void()> /*failedLater*/) {
  const auto widePath = detail::WideFromText(path);
  if (!widePath) return false;
  std::wstring commandLine = detail::ViewerCommandLine(*widePath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Closing these handles does not end Notepad; it only lets go of our hold on its process and
  // thread.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool WindowsDesktop::OpenUrl(const Text& address) {
  const auto wide = detail::ShellAddress(address);
  if (!wide) return false;
  // ShellExecuteW's answer is a number above 32 on success.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

void WindowsDesktop::EndProgram() { qt_.EndProgram(); }

std::wstring detail::ViewerCommandLine(const std::wstring& path) { return L"Notepad " + path; }

// The address as the shell gets it, or nothing unless it passes IsHttpAddress, parses strictly and
// names a host. The host needs its own test because a URL can be valid without one.
std::optional<std::wstring> detail::ShellAddress(const Text& address) {
  if (!IsHttpAddress(address)) return std::nullopt;
  const QUrl url(ToQString(address), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  // Built from the parsed URL, not from the text given: FullyEncoded writes other characters as
  // percent codes, so "é" in a path becomes "%C3%A9".
  return url.toString(QUrl::FullyEncoded).toStdWString();
}

}  // namespace tolvane
