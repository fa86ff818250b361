// The record's location: beside the program, or in the user's data folder
// (platform/record_location.h has the rule).
#include "platform/record_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"

namespace tolvane {
namespace {

// The folder of the program's own data under the user's data directory.
constexpr char kApplicationName[] = "tolvane";

[[nodiscard]] std::string ProgramDirectoryUtf8() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

namespace detail {

std::string ChooseRecordDirectory(const std::string& programDirectory,
                                  const std::string& userDataDirectory) {
  const bool installed = programDirectory == "/usr" || programDirectory.starts_with("/usr/") ||
                         programDirectory == "/bin" || programDirectory == "/sbin" ||
                         programDirectory.starts_with("/opt/");
  return ChooseRecordFolder(
      programDirectory, installed, userDataDirectory,
      [](const std::string& folder) { return access(folder.c_str(), W_OK) == 0; },
      [](const std::string& folder) { MakeDirectories(folder); });
}

void MakeDirectories(const std::string& path) {
  // Each step down; one that exists already is no failure. Whether the
  // record can be made there shows when it is opened.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0777);
  }
  mkdir(path.c_str(), 0777);
}

std::string UserDataDirectory(const char* xdgDataHome, const char* home) {
  // XDG base directories are absolute: a relative XDG_DATA_HOME is ignored.
  std::string base;
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else {
    std::string homeDirectory = home != nullptr ? home : "";
    if (homeDirectory.empty()) {
      // The reentrant call: two threads may ask for the record's path at once.
      passwd entry{};
      passwd* user = nullptr;
      std::string buffer(16384, '\0');
      if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user) == 0 &&
          user != nullptr && user->pw_dir != nullptr) {
        homeDirectory = user->pw_dir;
      }
    }
    if (homeDirectory.empty()) return {};
    base = homeDirectory + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + kApplicationName;
}

}  // namespace detail

Text LinuxFileSystem::RecordFilePath() {
  std::string directory;
  if (recordDirectory_) {
    directory = Utf8FromText(*recordDirectory_).value_or(std::string());
  } else {
    std::string program = ProgramDirectoryUtf8();
    if (!TextFromUtf8(program)) program.clear();  // a path the window could not show
    directory = detail::ChooseRecordDirectory(
        program, detail::UserDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  }
  if (directory.empty())
    return Text(detail::kRecordFileName);  // the current directory, as a last resort
  if (directory.back() != '/') directory += '/';
  return TextFromUtf8(directory + detail::kRecordFileName).value_or(Text());
}

Text LinuxFileSystem::ProgramDirectory() {
  return TextFromUtf8(ProgramDirectoryUtf8()).value_or(Text());
}

}  // namespace tolvane
