// Renaming: renameat2's no-replace rename, and what stands in for it where
// the file system refuses the flag.
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "platform/linux/file_system_parts.h"
#include "platform/linux/names.h"

namespace tolvane {
namespace detail {

RenameStatus RenameFailed(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY:
      return {RenameFault::TargetExists, error};
    case ENOENT:
      return {RenameFault::SourceMissing, error};
    case EACCES:
    case EPERM:
      return {RenameFault::NoPermission, error};
    case ENAMETOOLONG:
      return {RenameFault::NameTooLong, error};
    case EBUSY:
    case ETXTBSY:
      return {RenameFault::InUse, error};
    case EILSEQ:
      return {RenameFault::InvalidName, error};
    default:
      return {RenameFault::Other, error};
  }
}

RenameStatus DoneOrErrno(bool done) { return done ? RenameStatus{} : RenameFailed(errno); }

}  // namespace detail

namespace {

using detail::DoneOrErrno;
using detail::RenameFailed;

// Whether source, about to be renamed in directoryFd, is a folder on a
// mount that would empty it (fusefat; mv there loses the files too). Asked
// before any other answer, so such a folder always tells why it stays.
[[nodiscard]] bool FolderWouldEmpty(int directoryFd, const struct stat& source) {
  return S_ISDIR(source.st_mode) && detail::EmptiesRenamedFolders(directoryFd);
}

// After renameat2 refused with `refusal`: a case-only change of one entry,
// or a file system without RENAME_NOREPLACE, still renames; anything else
// stays refused.
[[nodiscard]] RenameStatus RenameRefused(int directoryFd, int refusal, const std::string& from,
                                         const std::string& to) {
  if (refusal != EEXIST && refusal != EINVAL && refusal != ENOSYS) return RenameFailed(refusal);
  struct stat source {};
  if (fstatat(directoryFd, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
    return RenameFailed(errno);
  }
  if (FolderWouldEmpty(directoryFd, source)) return {RenameFault::FolderEmptied, 0};
  struct stat target {};
  if (fstatat(directoryFd, to.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
    if (detail::SameEntry(source, target, from, to)) {
      return DoneOrErrno(renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0);
    }
    // Also where the flag itself was refused: a FUSE mount of FAT numbers
    // each spelling of one entry apart.
    const bool caseOnly = from != to && detail::SameIgnoringCase(from, to);
    return caseOnly ? detail::RenameCaseThroughFreeName(directoryFd, from, to)
                    : RenameFailed(EEXIST);
  }
  if (refusal == EEXIST) return RenameFailed(EEXIST);
  return detail::RenameOverReservation(directoryFd, from, to, S_ISDIR(source.st_mode));
}

}  // namespace

namespace detail {

bool SameEntry(const struct stat& source, const struct stat& target, std::string_view from,
               std::string_view to) {
  if (target.st_dev != source.st_dev || target.st_ino != source.st_ino) return false;
  if (from == to) return true;
  // Two hard links to one file, A.txt and a.txt on a case-sensitive file
  // system, are two entries: the kernel reports a rename between them done
  // while changing nothing. A folder has no second link.
  const bool oneLink = S_ISDIR(source.st_mode) || source.st_nlink == 1;
  return oneLink && SameIgnoringCase(from, to);
}

RenameStatus RenameOverReservation(int directoryFd, const std::string& from, const std::string& to,
                                   bool folder, const std::function<void()>& between) {
  // The exclusive create is the one step these file systems make atomic:
  // it fails when the name is taken, whoever took it.
  struct stat reserved {};
  if (folder) {
    if (mkdirat(directoryFd, to.c_str(), 0700) != 0) return RenameFailed(errno);
    if (fstatat(directoryFd, to.c_str(), &reserved, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      unlinkat(directoryFd, to.c_str(), AT_REMOVEDIR);  // only an empty folder goes
      return RenameFailed(error);
    }
  } else {
    const int fd =
        openat(directoryFd, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return RenameFailed(errno);
    const bool read = fstat(fd, &reserved) == 0;
    const int error = errno;
    close(fd);
    if (!read) {
      RemoveReservation(directoryFd, to, reserved, false);
      return RenameFailed(error);
    }
  }
  if (between) between();
  // Still the reservation, as it was made: another program's entry moved
  // over it, or its bytes written into it, make the name theirs.
  struct stat now {};
  const bool ours = fstatat(directoryFd, to.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                    now.st_dev == reserved.st_dev && now.st_ino == reserved.st_ino &&
                    (folder ? S_ISDIR(now.st_mode) : S_ISREG(now.st_mode) && now.st_size == 0);
  if (!ours) return RenameFailed(EEXIST);
  // A folder moves only over an empty one: one filled meanwhile refuses.
  if (renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0) return {};
  const int refusal = errno;
  const bool removed = RemoveReservation(directoryFd, to, reserved, folder);
  // A file system that moves no folder over an empty one (FAT through
  // FUSE) moves none over any entry: there a plain rename replaces nothing.
  if (folder && removed && (refusal == EPERM || refusal == EEXIST || refusal == EISDIR)) {
    return DoneOrErrno(renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0);
  }
  return RenameFailed(refusal);
}

bool EmptiesRenamedFolders(int directoryFd) { return MountTypeOf(directoryFd) == "fuse.fusefat"; }

std::string MountTypeOf(int fd) {
  struct stat about {};
  if (fstat(fd, &about) != 0) return {};
  const std::string device =
      std::to_string(major(about.st_dev)) + ':' + std::to_string(minor(about.st_dev));
  // A line: id, parent id, major:minor, root, mount point, options, optional
  // fields, "-", type, source, super options.
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, field;
    if (!(fields >> id >> parent >> numbers) || numbers != device) continue;
    while (fields >> field && field != "-") {
    }
    if (fields >> field) return field;
  }
  return {};
}

bool RemoveReservation(int directoryFd, const std::string& name, const struct stat& reserved,
                       bool folder) {
  struct stat now {};
  if (fstatat(directoryFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (now.st_dev != reserved.st_dev || now.st_ino != reserved.st_ino) return false;
  if (folder) return unlinkat(directoryFd, name.c_str(), AT_REMOVEDIR) == 0;  // only when empty
  return S_ISREG(now.st_mode) && now.st_size == 0 && unlinkat(directoryFd, name.c_str(), 0) == 0;
}

RenameStatus RenameWithoutReplacing(int directoryFd, const std::string& from,
                                    const std::string& to) {
  if (syscall(SYS_renameat2, directoryFd, from.c_str(), directoryFd, to.c_str(),
              RENAME_NOREPLACE) == 0) {
    return {};
  }
  const int refusal = errno;
  if (refusal != EINVAL && refusal != ENOSYS) return RenameFailed(refusal);
  struct stat source {};
  if (fstatat(directoryFd, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
    return RenameFailed(errno);
  }
  if (FolderWouldEmpty(directoryFd, source)) return {RenameFault::FolderEmptied, 0};
  return RenameOverReservation(directoryFd, from, to, S_ISDIR(source.st_mode));
}

}  // namespace detail

bool LinuxFileSystem::EmptiesRenamedFolders(const Text& directory) {
  const auto utf8 = detail::HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
  if (!utf8) return false;
  const detail::UniqueFd fd(open(utf8->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() && detail::EmptiesRenamedFolders(fd.get());
}

RenameStatus LinuxFileSystem::RenameEntry(const Text& directory, const Text& oldName,
                                          const Text& newName) {
  constexpr RenameStatus kInvalid{RenameFault::InvalidName, 0};
  if (!detail::IsPlainLinuxName(oldName) || !detail::IsPlainLinuxName(newName) ||
      detail::HasZeroByte(directory))
    return kInvalid;
  {
    const std::lock_guard lock(batchMutex_);
    if (batchDirectoryFd_ >= 0 && directory == batchDirectory_) {
      batchFrom_.clear();
      batchTo_.clear();
      if (!AppendUtf8FromText(oldName, batchFrom_) || !AppendUtf8FromText(newName, batchTo_))
        return kInvalid;
      if (syscall(SYS_renameat2, batchDirectoryFd_, batchFrom_.c_str(), batchDirectoryFd_,
                  batchTo_.c_str(), RENAME_NOREPLACE) == 0)
        return {};
      return RenameRefused(batchDirectoryFd_, errno, batchFrom_, batchTo_);
    }
  }
  // Outside a batch's directory: by path, built for this call alone.
  auto directoryUtf8 = Utf8FromText(directory.empty() ? Text(".") : directory);
  const auto from = Utf8FromText(oldName);
  const auto to = Utf8FromText(newName);
  if (!directoryUtf8 || !from || !to) return kInvalid;
  if (directoryUtf8->back() != '/') *directoryUtf8 += '/';
  const std::string fromPath = *directoryUtf8 + *from;
  const std::string toPath = *directoryUtf8 + *to;

  // The common case costs one system call; the checks below run only when
  // the kernel refuses.
  if (syscall(SYS_renameat2, AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(),
              RENAME_NOREPLACE) == 0)
    return {};
  const int refusal = errno;
  const detail::UniqueFd fd(open(directoryUtf8->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return RenameFailed(errno);
  return RenameRefused(fd.get(), refusal, *from, *to);
}

}  // namespace tolvane
