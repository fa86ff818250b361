// The history file on Linux: appended as the record is, read and replaced
// whole.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <random>

#include "platform/encoding.h"
#include "platform/history_file.h"
#include "platform/linux/file_system.h"
#include "platform/linux/record_file.h"

namespace tolvane {
namespace {

// The directory part of a path, "." for none.
[[nodiscard]] std::string DirectoryOf(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

[[nodiscard]] bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// Renames from to the free name to, never over an entry: with the flag
// that refuses one, else through a second link, else (a file system that
// has neither, as FAT) after a look that finds the name free.
[[nodiscard]] bool MoveIntoFreeName(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) == 0) {
    static_cast<void>(unlink(from.c_str()));
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat status {};
  return lstat(to.c_str(), &status) != 0 && errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

[[nodiscard]] std::optional<std::string> Utf8Path(const Text& path) {
  if (path.empty() || path.find('\0') != Text::npos) return std::nullopt;
  return Utf8FromText(path);
}

}  // namespace

std::unique_ptr<RecordFile> LinuxFileSystem::OpenHistory(const Text& path) {
  // The record file is UTF-8 here already.
  return OpenRecord(path);
}

FileSystem::FileRead LinuxFileSystem::ReadHistory(const Text& path) {
  FileRead read;
  const auto pathUtf8 = Utf8Path(path);
  if (!pathUtf8) {
    read.state = FileRead::State::Refused;
    return read;
  }
  const int fd = open(pathUtf8->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    read.state = errno == ENOENT ? FileRead::State::Missing : FileRead::State::Refused;
    return read;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    read.state = FileRead::State::Refused;
    return read;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::array<char, 1 << 16> chunk{};
  for (;;) {
    const ssize_t count = ::read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      close(fd);
      read.state = FileRead::State::Refused;
      return read;
    }
    if (count == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
  close(fd);
  read.state = FileRead::State::Read;
  read.text = HistoryTextFromUtf8(bytes);
  return read;
}

bool LinuxFileSystem::WriteHistory(const Text& path, const Text& text, bool replace) {
  const auto pathUtf8 = Utf8Path(path);
  const auto bytes = Utf8FromText(text);
  if (!pathUtf8 || !bytes) return false;
  std::random_device seed;
  const std::string temporary = *pathUtf8 + ".new-" + std::to_string(seed());
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = WriteAll(fd, *bytes) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  // Renaming over a link replaces the link, never what it points to.
  if (written) {
    written = replace ? rename(temporary.c_str(), pathUtf8->c_str()) == 0
                      : MoveIntoFreeName(temporary, *pathUtf8);
  }
  if (!written) {
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  const int directory = open(DirectoryOf(*pathUtf8).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    static_cast<void>(fsync(directory));
    close(directory);
  }
  return true;
}

}  // namespace tolvane
