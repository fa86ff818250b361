#include "ui/folder_drop.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

#include "platform/qt/qt_text.h"
#include "text/find.h"

namespace tolvane {

std::vector<Text> LocalPathsOf(const QMimeData& data) {
  std::vector<Text> paths;
  if (!data.hasUrls()) return paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // A URL's path has "/"; the window shows paths as the system writes them.
    const Text path = FromQString(QDir::toNativeSeparators(url.toLocalFile()));
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

Text FolderForDrop(const std::vector<Text>& paths, FileSystem& fileSystem) {
  const char separator[] = {fileSystem.DirectorySeparator(), '\0'};
  Text firstFilesFolder;
  for (const Text& path : paths) {
    const std::optional<std::uint32_t> attributes = fileSystem.Attributes(path);
    if (!attributes) continue;
    if ((*attributes & kAttributeDirectory) != 0) return path;
    if (!firstFilesFolder.empty()) continue;
    // By characters: a double-byte name's second byte may be a "\\".
    const int cut = FindTextLast(path, separator, false);
    if (cut < 1) continue;
    // The folder keeps its separator, so a drive root stays "D:\\".
    firstFilesFolder = path.substr(0, static_cast<std::size_t>(cut));
  }
  return firstFilesFolder;
}

}  // namespace tolvane
