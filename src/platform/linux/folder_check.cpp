/*
 * Checks that a path leads to a listable folder by trying stat, then opendir; the first refusal
 * becomes a problem kind with the system's words.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "platform/linux/system_message.h"

namespace tolvane {
namespace {

FolderCheck Failure(int error) {
  FolderCheck check;
  switch (error) {
    case ENOENT:
    case ENOTDIR:  // a component on the way is a file
      check.problem = FolderProblem::NotFound;
      break;
    case EACCES:
    case EPERM:
      check.problem = FolderProblem::NoPermission;
      break;
    default:
      check.problem = FolderProblem::Other;
      break;
  }
  check.systemMessage = detail::SystemWords(error);
  return check;
}

}  // namespace

FolderCheck LinuxFileSystem::CheckListableFolder(const Text& path) {
  const std::optional<std::string> utf8 = Utf8FromText(path);
  if (!utf8) return Failure(ENOENT);
  struct stat status {};
  if (stat(utf8->c_str(), &status) != 0) return Failure(errno);
  // Built by hand, since Failure(ENOTDIR) would answer NotFound: there the errno means a file
  // partway along the path, here the path's own end.
  if (!S_ISDIR(status.st_mode)) {
    FolderCheck check;
    check.problem = FolderProblem::NotAFolder;
    check.systemMessage = detail::SystemWords(ENOTDIR);
    return check;
  }
  // stat needs no read permission on the folder itself: with mode 0311 it succeeds, and an
  // ordinary user gets EACCES only here.
  DIR* directory = opendir(utf8->c_str());
  if (directory == nullptr) return Failure(errno);
  closedir(directory);
  return {};
}

}  // namespace tolvane
