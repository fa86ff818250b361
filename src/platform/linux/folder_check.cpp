#include "platform/folder_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/encoding.h"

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
  check.systemMessage = TextFromUtf8(std::strerror(error)).value_or(Text());
  return check;
}

}  // namespace

FolderCheck CheckListableFolder(const Text& path) {
  const std::optional<std::string> utf8 = Utf8FromText(path);
  if (!utf8) return Failure(ENOENT);
  struct stat status {};
  if (stat(utf8->c_str(), &status) != 0) return Failure(errno);
  if (!S_ISDIR(status.st_mode)) {
    FolderCheck check;
    check.problem = FolderProblem::NotAFolder;
    check.systemMessage = TextFromUtf8(std::strerror(ENOTDIR)).value_or(Text());
    return check;
  }
  DIR* directory = opendir(utf8->c_str());
  if (directory == nullptr) return Failure(errno);
  closedir(directory);
  return {};
}

}  // namespace tolvane
