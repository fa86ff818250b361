// Letter case: whether a folder takes names that differ only in case for
// one name, and a case-only rename where the folder refuses it directly.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <unordered_set>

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
    const RenameStatus aside = RenameWithoutReplacing(directoryFd, from, free);
    if (aside.fault == RenameFault::TargetExists) continue;
    if (!aside) return refused;
    if (between) between();
    if (RenameWithoutReplacing(directoryFd, free, to)) return {};
    // Back under its own name: the change did not happen. Should the way
    // back be taken too, the entry stays where it is, and the caller must
    // say so: a row that only read 失败 would hide it.
    if (RenameWithoutReplacing(directoryFd, free, from)) return refused;
    return {RenameFault::LeftAside, attempt};
  }
  return refused;
}

bool AnswersToAnotherCase(int directoryFd) {
  const int readFd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readFd < 0) return false;
  DIR* stream = fdopendir(readFd);
  if (stream == nullptr) {
    close(readFd);
    return false;
  }
  std::unordered_set<std::string> names;
  while (const dirent* entry = readdir(stream)) names.emplace(entry->d_name);
  closedir(stream);
  for (const std::string& name : names) {
    std::string flipped = name;
    for (char& c : flipped) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 0x20);
      } else if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c + 0x20);
      }
    }
    // Both spellings listed: two entries, so the folder tells case apart.
    if (flipped == name) continue;
    if (names.contains(flipped)) return false;
    struct stat status {};
    return fstatat(directoryFd, flipped.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  }
  return false;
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
  if (fstatfs(fd.get(), &volume) != 0) return false;
  switch (static_cast<unsigned long>(volume.f_type)) {
    case kFatMagic:
    case kExFatMagic:
      return true;
    // Case-sensitive but where a folder folds case, which its flag says.
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return false;
    default:
      // FUSE, network shares, overlays: the type does not say.
      return detail::AnswersToAnotherCase(fd.get());
  }
}

}  // namespace tolvane
