// Identities: which entry a name refers to, one name at a time (LookUp) or
// a whole directory in one read (ReadIdentities, with listing.cpp's pass).
#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <mutex>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "platform/linux/file_system_parts.h"
#include "platform/linux/names.h"

namespace tolvane {
namespace detail {

// The disk file systems that keep inode numbers on disk, and tmpfs. Others
// may not: FAT makes up a number for an entry not in memory, overlay and
// FUSE file systems may show another layer's.
bool ReadGivesInodes(int fd) {
  struct statfs about {};
  if (fstatfs(fd, &about) != 0) return false;
  switch (static_cast<unsigned long>(about.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace detail

std::optional<DirectoryIdentities> LinuxFileSystem::ReadIdentities(const Text& directory) {
  DirectoryIdentities read;
  if (!ReadEveryName(directory, read.names, &read)) return std::nullopt;
  return read;
}

EntryLookup LinuxFileSystem::LookUp(const Text& directory, const Text& name) {
  if (!detail::IsPlainLinuxName(name) || detail::HasZeroByte(directory)) return {};
  const auto nameUtf8 = Utf8FromText(name);
  if (!nameUtf8) return {};
  struct stat status {};
  int result = 0;
  std::unique_lock lock(batchMutex_);
  if (batchDirectoryFd_ >= 0 && directory == batchDirectory_) {
    result = fstatat(batchDirectoryFd_, nameUtf8->c_str(), &status, AT_SYMLINK_NOFOLLOW);
  } else {
    lock.unlock();
    auto path = Utf8FromText(directory.empty() ? Text(".") : directory);
    if (!path) return {};
    if (path->back() != '/') *path += '/';
    *path += *nameUtf8;
    result = fstatat(AT_FDCWD, path->c_str(), &status, AT_SYMLINK_NOFOLLOW);
  }
  if (result != 0) {
    if (errno == ENOENT) return {EntryLookup::State::Missing, {}};
    return {};
  }
  return {EntryLookup::State::Found,
          {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
}

}  // namespace tolvane
