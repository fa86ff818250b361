/*
 * Tells whether a folder can be listed by trying it: the path is converted, its attributes are
 * read, and a search for its first entry is opened and closed at once. A step that fails ends the
 * check through Failure, which sorts the system error into a FolderProblem and attaches the
 * system's own words for it. A default FolderCheck is the answer for a folder that passed.
 */
#include <windows.h>

#include <string>

#include "platform/windows/file_system.h"
#include "platform/windows/names.h"
#include "platform/windows/system_message.h"

namespace tolvane {
namespace {

[[nodiscard]] FolderCheck Failure(DWORD error) {
  FolderCheck check;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      check.problem = FolderProblem::NotFound;
      break;
    case ERROR_ACCESS_DENIED:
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

FolderCheck WindowsFileSystem::CheckListableFolder(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return Failure(ERROR_PATH_NOT_FOUND);
  std::wstring folder = detail::LongPath(*wide);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Failure(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    // Failure supplies the system's words for ERROR_DIRECTORY but sorts that code under Other, so
    // the problem is set again afterwards.
    FolderCheck check = Failure(ERROR_DIRECTORY);
    check.problem = FolderProblem::NotAFolder;
    return check;
  }
  if (folder.back() != L'\\') folder += L'\\';
  WIN32_FIND_DATAW found{};
  const HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0);
  // Attributes can be readable where the contents are not, so only this search shows that listing
  // is permitted.
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return Failure(error);  // an empty drive root lists nothing
    return {};
  }
  FindClose(find);
  return {};
}

}  // namespace tolvane
