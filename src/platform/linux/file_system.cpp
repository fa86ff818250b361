// The Linux file system's small parts: the batch's open directory, an
// entry's attributes, a name's check, the system's words and the record.
// Listing, identities, renaming, letter case, the record's location and the
// folder check each have a file of their own beside this one.
#include "platform/linux/file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "platform/encoding.h"
#include "platform/linux/file_system_parts.h"
#include "platform/linux/names.h"
#include "platform/linux/record_file.h"
#include "platform/linux/system_message.h"

namespace tolvane {

LinuxFileSystem::LinuxFileSystem(std::optional<Text> recordDirectory)
    : recordDirectory_(std::move(recordDirectory)) {}

LinuxFileSystem::~LinuxFileSystem() { CloseBatchDirectory(); }

void LinuxFileSystem::BeginRenames(const Text& directory) {
  // Opened before the lock is taken: a slow share's open holds up no rename.
  int fd = -1;
  if (!detail::HasZeroByte(directory)) {
    const auto utf8 = Utf8FromText(directory.empty() ? Text(".") : directory);
    if (utf8) fd = open(utf8->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  struct statfs about {};
  const bool generations =
      fd >= 0 && fstatfs(fd, &about) == 0 && detail::KeepsGenerations(about.f_type);
  const std::lock_guard lock(batchMutex_);
  CloseBatchDirectory();
  batchDirectoryFd_ = fd;
  batchGenerations_ = generations;
  if (fd >= 0) batchDirectory_ = directory;
}

void LinuxFileSystem::EndRenames() {
  const std::lock_guard lock(batchMutex_);
  CloseBatchDirectory();
}

void LinuxFileSystem::CloseBatchDirectory() {
  if (batchDirectoryFd_ >= 0) close(batchDirectoryFd_);
  batchDirectoryFd_ = -1;
  batchDirectory_.clear();
}

bool LinuxFileSystem::FileExists(const Text& path) {
  if (detail::HasZeroByte(path)) return false;
  const auto utf8 = Utf8FromText(path);
  struct stat status {};
  return utf8 && lstat(utf8->c_str(), &status) == 0;
}

Text LinuxFileSystem::SystemMessage(int systemCode) {
  const Text words = detail::SystemWords(systemCode);
  return words.empty() ? "errno " + std::to_string(systemCode) : words;
}

NameFault LinuxFileSystem::CheckName(std::string_view name) {
  const detail::LinuxNameBytes bytes = detail::ClassifyLinuxName(name);
  if (bytes == detail::LinuxNameBytes::NotPlain) return NameFault::Invalid;
  // Most names are ASCII and need no conversion to be measured.
  std::size_t length = name.size();
  if (bytes == detail::LinuxNameBytes::Wide) {
    const auto utf8 = Utf8Size(name);
    if (!utf8) return NameFault::Invalid;
    length = *utf8;
  }
  return length > NAME_MAX ? NameFault::TooLong : NameFault::None;
}

std::unique_ptr<RecordFile> LinuxFileSystem::OpenRecord(const Text& path) {
  if (detail::HasZeroByte(path)) return nullptr;
  const auto pathUtf8 = Utf8FromText(path);
  if (!pathUtf8) return nullptr;
  return LinuxRecordFile::Open(*pathUtf8);
}

}  // namespace tolvane
