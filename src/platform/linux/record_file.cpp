#include "platform/linux/record_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/encoding.h"

namespace tolvane {
namespace {

// O_NOFOLLOW refuses a link at the last component, a dangling one too;
// O_NONBLOCK keeps a FIFO without a reader (or a device) from holding the
// window. Neither changes how a regular file is written.
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// An existing record file open for appending, or -1 (errno set) when it
// cannot be opened or is not a regular file.
[[nodiscard]] int OpenExisting(const std::string& pathUtf8) {
  const int fd = open(pathUtf8.c_str(), kOpenFlags);
  if (fd < 0) return -1;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<LinuxRecordFile> LinuxRecordFile::Open(const std::string& pathUtf8) {
  const int fd = OpenExisting(pathUtf8);
  if (fd < 0 && errno != ENOENT) return nullptr;
  return std::unique_ptr<LinuxRecordFile>(new LinuxRecordFile(pathUtf8, fd));
}

LinuxRecordFile::~LinuxRecordFile() {
  if (fd_ >= 0) close(fd_);
}

bool LinuxRecordFile::Create() {
  // O_EXCL with O_NOFOLLOW never creates through a link, not even a
  // dangling one planted since Open; a plain file that appeared meanwhile
  // is opened as it would have been at Open.
  fd_ = open(pathUtf8_.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0644);
  if (fd_ < 0 && errno == EEXIST) fd_ = OpenExisting(pathUtf8_);
  return fd_ >= 0;
}

bool LinuxRecordFile::WriteWhole(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd_, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  if (done == bytes.size()) return true;
  if (done > 0) {
    // O_APPEND leaves the offset at the end of what this call wrote: cut
    // that part off again, so the file ends with its last whole line.
    const off_t end = lseek(fd_, 0, SEEK_CUR);
    if (end >= static_cast<off_t>(done)) {
      static_cast<void>(ftruncate(fd_, end - static_cast<off_t>(done)));
    }
  }
  return false;
}

bool LinuxRecordFile::Append(const Text& text) {
  if (failed_) return false;
  line_.clear();
  if (!AppendUtf8FromText(text, line_) || (fd_ < 0 && !Create())) {
    failed_ = true;
    return false;
  }
  written_ = true;
  failed_ = !WriteWhole(line_);
  return !failed_;
}

bool LinuxRecordFile::Close() {
  if (fd_ < 0) return !failed_;
  bool closed = !written_ || fsync(fd_) == 0;
  closed = close(fd_) == 0 && closed;
  fd_ = -1;
  return closed && !failed_;
}

}  // namespace tolvane
