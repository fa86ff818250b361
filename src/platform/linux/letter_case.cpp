// Letter case: whether a folder takes names that differ only in case for
// one name, and a case-only rename where the folder refuses it directly.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "platform/linux/file_system_parts.h"
#include "platform/name_order.h"

namespace tolvane {
namespace {

// Case folding's inode flag (linux/fs.h has it from 5.4) and the FAT and
// exFAT volumes' magic numbers (linux/magic.h).
constexpr int kCaseFoldFlag = 0x40000000;
constexpr long kFatMagic = 0x4d44;
constexpr long kExFatMagic = 0x2011BAB0;

}  // namespace

namespace detail {

RenameStatus RenameCaseThroughFreeName(int directoryFd, const std::string& from,
                                       const std::string& to,
                                       const std::function<void()>& between) {
  const RenameStatus refused{RenameFault::TargetExists, 0};
  // The directory's own listing decides: the entry named from must be the
  // only one that to names ignoring case.
  const int readFd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readFd < 0) return refused;
  DIR* stream = fdopendir(readFd);
  if (stream == nullptr) {
    close(readFd);
    return refused;
  }
  int matching = 0;
  bool ownIsThere = false;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (!SameIgnoringCase(name, to)) continue;
    ++matching;
    ownIsThere = ownIsThere || name == from;
  }
  closedir(stream);
  if (matching != 1 || !ownIsThere) return refused;
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string free = CaseStepName(from, attempt);
    if (syscall(SYS_renameat2, directoryFd, from.c_str(), directoryFd, free.c_str(),
                RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) continue;
      return refused;
    }
    if (between) between();
    if (syscall(SYS_renameat2, directoryFd, free.c_str(), directoryFd, to.c_str(),
                RENAME_NOREPLACE) == 0) {
      return {};
    }
    // Back under its own name: the change did not happen. Should the way
    // back be taken too, the entry stays where it is, and the caller must
    // say so: a row that only read 失败 would hide it.
    if (syscall(SYS_renameat2, directoryFd, free.c_str(), directoryFd, from.c_str(),
                RENAME_NOREPLACE) == 0) {
      return refused;
    }
    return {RenameFault::LeftAside, attempt};
  }
  return refused;
}

}  // namespace detail

bool LinuxFileSystem::IgnoresCase(const Text& directory) {
  const auto utf8 = detail::HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
  if (!utf8) return false;
  const detail::UniqueFd fd(open(utf8->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return false;
  int flags = 0;
  if (ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & kCaseFoldFlag) != 0) return true;
  struct statfs volume {};
  return fstatfs(fd.get(), &volume) == 0 &&
         (volume.f_type == kFatMagic || volume.f_type == kExFatMagic);
}

}  // namespace tolvane
