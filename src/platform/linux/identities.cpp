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

namespace {

// FNV-1a over what tells an inode from one that gets its number later: the
// generation, a new one for every inode made (random on ext4, xfs and
// tmpfs), which the file handle holds; and the birth time, which alone would
// not do, its clock being coarse enough that a file made right after
// another's removal can share it.
class Stamp {
 public:
  void Mix(const void* bytes, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) {
      value_ = (value_ ^ static_cast<const unsigned char*>(bytes)[k]) * 0x100000001b3;
    }
    mixed_ = true;
  }
  void MixHandle(const file_handle& handle) { Mix(handle.f_handle, handle.handle_bytes); }
  void MixBirth(const struct statx& status) {
    if ((status.stx_mask & STATX_BTIME) == 0) return;
    Mix(&status.stx_btime.tv_sec, sizeof status.stx_btime.tv_sec);
    Mix(&status.stx_btime.tv_nsec, sizeof status.stx_btime.tv_nsec);
  }
  // The entry's identity with this stamp; not sure when nothing was mixed.
  [[nodiscard]] EntryIdentity Of(const struct statx& status) const {
    return {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
            mixed_ ? value_ : 0, mixed_};
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325;
  bool mixed_ = false;
};

// Room for any file handle.
struct HandleRoom {
  HandleRoom() { handle().handle_bytes = MAX_HANDLE_SZ; }
  file_handle& handle() { return *reinterpret_cast<file_handle*>(bytes); }
  alignas(file_handle) unsigned char bytes[sizeof(file_handle) + MAX_HANDLE_SZ];
};

}  // namespace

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
  Stamp stamp;
  // The handle needs no open file (a link or a locked file would refuse
  // one); elsewhere (FUSE) it may hold a constant.
  if (generations) {
    HandleRoom room;
    int mount = 0;
    if (name_to_handle_at(entry.get(), "", &room.handle(), &mount, AT_EMPTY_PATH) == 0) {
      stamp.MixHandle(room.handle());
    }
  }
  stamp.MixBirth(status);
  return stamp.Of(status);
}

std::optional<EntryIdentity> IdentityByName(int directoryFd, const char* name) {
  // Two calls instead of IdentityAt's four: this runs once for every entry
  // of a folder a batch renames. A rename between them mixes two entries'
  // answers into a stamp no entry has, which makes an undo keep that entry,
  // never take another.
  struct statx status {};
  if (statx(directoryFd, name, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  Stamp stamp;
  HandleRoom room;
  int mount = 0;
  if (name_to_handle_at(directoryFd, name, &room.handle(), &mount, 0) == 0) {
    stamp.MixHandle(room.handle());
  }
  stamp.MixBirth(status);
  return stamp.Of(status);
}

}  // namespace detail

std::optional<DirectoryIdentities> LinuxFileSystem::ReadIdentities(const Text& directory,
                                                                   const NameBlock* wanted) {
  DirectoryIdentities read;
  if (wanted == nullptr) {
    if (!ReadEveryName(directory, read.names, &read)) return std::nullopt;
    return read;
  }
  // Each stamp costs a look-up of its own, so the wanted names alone are
  // looked up, in the order the batch renames them: just ahead of the
  // renames, a name is read before its entry moves, and the renamed
  // entries' new names, which a read of the directory would meet too, are
  // never looked up.
  const auto utf8 = detail::HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
  if (!utf8) return std::nullopt;
  const detail::UniqueFd fd(open(utf8->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat status {};
  if (!fd.valid() || fstat(fd.get(), &status) != 0 || !detail::ReadGivesInodes(fd.get())) {
    return std::nullopt;
  }
  read.volume = static_cast<std::uint64_t>(status.st_dev);
  read.names = *wanted;
  read.files.reserve(wanted->Count());
  read.stamps.reserve(wanted->Count());
  std::string name;
  for (std::size_t k = 0; k < wanted->Count(); ++k) {
    const std::string_view wantedName = wanted->Name(k);
    std::optional<EntryIdentity> told;
    if (detail::IsPlainLinuxName(wantedName)) {
      if (IsAscii(wantedName)) {
        name.assign(wantedName);
      } else if (auto converted = Utf8FromText(Text(wantedName))) {
        name = std::move(*converted);
      } else {
        name.clear();
      }
      if (!name.empty()) told = detail::IdentityByName(fd.get(), name.c_str());
    }
    // Another volume's entry (a mount point) has no number on this one.
    const bool here = told && told->volume == read.volume;
    read.files.push_back(here ? told->file : 0);
    read.stamps.push_back(here ? told->stamp : 0);
  }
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
