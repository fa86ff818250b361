/*
 * Gives the Linux answers to the questions the tests ask about the system, where record text is
 * plain UTF-8 and hiding is a matter of the name.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>

#include "support/platform_facts.h"

namespace tolvane::testing {

std::string RecordBytes(const std::string& utf8) { return utf8; }

std::string RecordTextAsUtf8(const std::string& bytes) { return bytes; }

void MarkHidden(const std::string& utf8Path) {
  const auto slash = utf8Path.rfind('/');
  // Looks at the first character after the last slash: for "/a/.b" that is index 3.
  if (utf8Path.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") != 0) {
    throw std::logic_error("a hidden name begins with \".\" here: " + utf8Path);
  }
}

bool CanLockFolderAway() { return geteuid() != 0; }

bool KeepsTrailingDots() { return true; }

bool MakeCaseIgnoring(const std::string& utf8Path) {
  constexpr int kCaseFoldFlag = 0x40000000;  // FS_CASEFOLD_FL
  const int fd = open(utf8Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool made = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Setting replaces the whole flag word, so the bit is added to the flags just read. A folder
  // that has it already counts as made.
  if (made && (flags & kCaseFoldFlag) == 0) {
    flags |= kCaseFoldFlag;
    made = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return made;
}

}  // namespace tolvane::testing
