// Identities: which entry a name refers to, one name at a time (LookUp) or
// a whole directory in one read (ReadIdentities, with listing.cpp's pass).
#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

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
  return fstatfs(fd, &about) == 0 && KeepsGenerations(about.f_type);
}

bool KeepsGenerations(long fileSystemType) {
  switch (static_cast<unsigned long>(fileSystemType)) {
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

std::optional<EntryIdentity> IdentityAt(int directoryFd, const char* name, bool generations) {
  // Every question put to one descriptor of the entry (not following a
  // link): asked by name, a rename between two of them would mix two
  // entries' answers.
  const UniqueFd entry(openat(directoryFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry.valid()) return std::nullopt;
  struct statx status {};
  if (statx(entry.get(), "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  EntryIdentity identity{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino};
  // FNV-1a over what tells this inode from one that gets its number later.
  std::uint64_t stamp = 0xcbf29ce484222325;
  bool stamped = false;
  const auto mix = [&](const void* bytes, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) {
      stamp = (stamp ^ static_cast<const unsigned char*>(bytes)[k]) * 0x100000001b3;
    }
    stamped = true;
  };
  // The generation, a new one for every inode made (random on ext4, xfs
  // and tmpfs): the birth time alone would not do, its clock being coarse
  // enough that a file made right after another's removal can share it.
  // The handle holds it, with no open file needed (a link or a locked
  // file would refuse one); elsewhere (FUSE) it may hold a constant.
  if (generations) {
    alignas(file_handle) unsigned char handleBytes[sizeof(file_handle) + MAX_HANDLE_SZ];
    auto* handle = reinterpret_cast<file_handle*>(handleBytes);
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mount = 0;
    if (name_to_handle_at(entry.get(), "", handle, &mount, AT_EMPTY_PATH) == 0) {
      mix(handle->f_handle, handle->handle_bytes);
    }
  }
  if ((status.stx_mask & STATX_BTIME) != 0) {
    mix(&status.stx_btime.tv_sec, sizeof status.stx_btime.tv_sec);
    mix(&status.stx_btime.tv_nsec, sizeof status.stx_btime.tv_nsec);
  }
  identity.stamp = stamped ? stamp : 0;
  identity.sure = stamped;
  return identity;
}

}  // namespace detail

std::optional<DirectoryIdentities> LinuxFileSystem::ReadIdentities(const Text& directory) {
  DirectoryIdentities read;
  if (!ReadEveryName(directory, read.names, &read)) return std::nullopt;
  return read;
}

std::optional<DirectoryIdentities> LinuxFileSystem::ReadNumbers(const Text& directory) {
  DirectoryIdentities read;
  if (!ReadEveryName(directory, read.names, &read, nullptr, false)) return std::nullopt;
  return read;
}

EntryLookup LinuxFileSystem::LookUp(const Text& directory, const Text& name) {
  if (!detail::IsPlainLinuxName(name) || detail::HasZeroByte(directory)) return {};
  const auto nameUtf8 = Utf8FromText(name);
  if (!nameUtf8) return {};
  std::optional<EntryIdentity> identity;
  std::unique_lock lock(batchMutex_);
  if (batchDirectoryFd_ >= 0 && directory == batchDirectory_) {
    identity = detail::IdentityAt(batchDirectoryFd_, nameUtf8->c_str(), batchGenerations_);
  } else {
    lock.unlock();
    auto path = Utf8FromText(directory.empty() ? Text(".") : directory);
    if (!path) return {};
    if (path->back() != '/') *path += '/';
    *path += *nameUtf8;
    struct statfs about {};
    const bool generations =
        statfs(path->c_str(), &about) == 0 && detail::KeepsGenerations(about.f_type);
    identity = detail::IdentityAt(AT_FDCWD, path->c_str(), generations);
  }
  if (!identity) {
    if (errno == ENOENT) return {EntryLookup::State::Missing, {}};
    return {};
  }
  return {EntryLookup::State::Found, *identity};
}

}  // namespace tolvane
