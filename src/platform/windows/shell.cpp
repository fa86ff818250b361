/*
 * Starts other programs for the user: Notepad on a text file, the shell's handler on an address.
 * Each method turns its Text into a wide string first and returns false if that fails, so nothing
 * is started. True means the start succeeded, not that anything was shown.
 */
#include "platform/windows/shell.h"

#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include "platform/windows/names.h"

namespace tolvane {

std::unique_ptr<SystemShell> MakeSystemShell() { return std::make_unique<WindowsShell>(); }

bool WindowsShell::OpenTextFile(const Text& path) {
  const auto widePath = detail::WideFromText(path);
  if (!widePath) return false;
  std::wstring commandLine = detail::ViewerCommandLine(*widePath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets a string of our own.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool WindowsShell::OpenAddress(const Text& address) {
  const auto wide = detail::WideFromText(address);
  if (!wide) return false;
  // ShellExecuteW's answer is a number above 32 on success.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

std::wstring detail::ViewerCommandLine(const std::wstring& path) { return L"Notepad " + path; }

}  // namespace tolvane
