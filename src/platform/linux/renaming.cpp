// Renaming: renameat2's no-replace rename, and what stands in for it where
// the file system refuses the flag.
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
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

RenameStatus DoneOrErrno(bool done) {
  return done ? RenameStatus{} : RenameFailed(errno);
}

}  // namespace detail

namespace {

using detail::DoneOrErrno;
using detail::RenameFailed;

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
  struct stat target {};
  if (fstatat(directoryFd, to.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
    if (detail::SameEntry(source, target, from, to)) {
      return DoneOrErrno(renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0);
    }
    const bool caseOnly = refusal == EEXIST && from != to && detail::SameIgnoringCase(from, to);
    return caseOnly ? detail::RenameCaseThroughFreeName(directoryFd, from, to)
                    : RenameFailed(EEXIST);
  }
  if (refusal == EEXIST) return RenameFailed(EEXIST);
  return DoneOrErrno(S_ISDIR(source.st_mode)
                         ? detail::CheckThenRename(directoryFd, from.c_str(), to.c_str())
                         : detail::LinkThenUnlink(directoryFd, from.c_str(), to.c_str()));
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

bool CheckThenRename(int directoryFd, const char* oldName, const char* newName) {
  struct stat status {};
  if (fstatat(directoryFd, newName, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return renameat(directoryFd, oldName, directoryFd, newName) == 0;
}

bool LinkThenUnlink(int directoryFd, const char* oldName, const char* newName) {
  if (linkat(directoryFd, oldName, directoryFd, newName, 0) != 0) {
    // A file system without hard links still gets a rename that checks first.
    if (errno == EPERM || errno == EOPNOTSUPP) {
      return CheckThenRename(directoryFd, oldName, newName);
    }
    return false;
  }
  if (unlinkat(directoryFd, oldName, 0) != 0) {
    const int refusal = errno;
    unlinkat(directoryFd, newName, 0);  // leave one name, the old one
    errno = refusal;
    return false;
  }
  return true;
}

}  // namespace detail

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
