#include "ui/folder_drop.h"

#include <QMimeData>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace tolvane {

std::vector<Text> LocalPathsOf(const QMimeData& data) {
  std::vector<Text> paths;
  if (!data.hasUrls()) return paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    const Text path = FromQString(url.toLocalFile());
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

Text FolderForDrop(const std::vector<Text>& paths, FileSystem& fileSystem) {
  const char separator = fileSystem.DirectorySeparator();
  Text firstFilesFolder;
  for (const Text& path : paths) {
    const std::optional<std::uint32_t> attributes = fileSystem.Attributes(path);
    if (!attributes) continue;
    if ((*attributes & kAttributeDirectory) != 0) return path;
    if (!firstFilesFolder.empty()) continue;
    const std::size_t cut = path.find_last_of(separator);
    if (cut == Text::npos) continue;
    firstFilesFolder = path.substr(0, cut == 0 ? 1 : cut);
  }
  return firstFilesFolder;
}

}  // namespace tolvane
