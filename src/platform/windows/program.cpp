#include "platform/program.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include "platform/windows/names.h"

namespace tolvane {
namespace {

// A lone surrogate becomes U+FFFD: such a folder is then reported missing.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

[[nodiscard]] std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// True when the handle leads somewhere already (a console, pipe or file).
[[nodiscard]] bool Leads(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char*[]) {
  // argv holds the arguments in the ANSI code page; the wide line holds them all.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  if (arguments == nullptr) return utf8;
  for (int i = 1; i < count; ++i) {
    std::wstring argument = arguments[i];
    // "D:\" on a command line (Explorer's "%V" on a drive) reads as D: and
    // an escaped quote. No name holds a quote, so it was that backslash.
    if (!argument.empty() && argument.back() == L'"') argument.back() = L'\\';
    utf8.push_back(Utf8FromWide(argument));
  }
  LocalFree(arguments);
  return utf8;
}

std::string RelativeArgumentBase() { return {}; }

std::string FullFolderPath(const std::string& folder) {
  if (folder.empty()) return folder;
  const std::wstring wide = WideFromUtf8(folder);
  const std::wstring full = detail::FullPath(wide);
  return full == wide ? folder : Utf8FromWide(full);
}

void UseParentConsole() {
  const bool outputLeads = Leads(STD_OUTPUT_HANDLE);
  const bool errorLeads = Leads(STD_ERROR_HANDLE);
  if (outputLeads && errorLeads) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer: nowhere to print
  if (!outputLeads) static_cast<void>(std::freopen("CONOUT$", "w", stdout));
  if (!errorLeads) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
}

void PrintText(std::FILE* stream, std::string_view utf8) {
  std::fflush(stream);
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    const std::wstring wide = WideFromUtf8(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // Bytes as they are, as on Linux: no "\r" put before each "\n".
  _setmode(_fileno(stream), _O_BINARY);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

}  // namespace tolvane
