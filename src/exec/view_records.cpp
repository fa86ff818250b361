/*
 * Looks up the record file's path and either hands the file to the desktop's text viewer or tells
 * the user in a message box why nothing opens. The box texts are kept as escaped bytes, so the
 * source file's own encoding cannot alter them.
 */
#include "exec/view_records.h"

#include <string_view>

namespace tolvane {
namespace {
constexpr std::string_view kNoRecordTitle = "\xB4\xED\xCE\xF3";  // 错误
// 找不到记录文件，可能记录文件名被修改或是\r\n还没有修改造成还没记录
constexpr std::string_view kNoRecordFile =
    "\xD5\xD2\xB2\xBB\xB5\xBD\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xA3\xAC\xBF\xC9\xC4\xDC\xBC\xC7"
    "\xC2\xBC\xCE\xC4\xBC\xFE\xC3\xFB\xB1\xBB\xD0\xDE\xB8\xC4\xBB\xF2\xCA\xC7\r\n"
    "\xBB\xB9\xC3\xBB\xD3\xD0\xD0\xDE\xB8\xC4\xD4\xEC\xB3\xC9\xBB\xB9\xC3\xBB\xBC\xC7\xC2\xBC";
constexpr std::string_view kNoViewerTitle = "\xB2\xE9\xBF\xB4\xBC\xC7\xC2\xBC";  // 查看记录
// 没有可以显示记录文件的程序。记录文件在：\r\n
constexpr std::string_view kNoViewer =
    "\xC3\xBB\xD3\xD0\xBF\xC9\xD2\xD4\xCF\xD4\xCA\xBE\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xB5\xC4"
    "\xB3\xCC\xD0\xF2\xA1\xA3\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xD4\xDA\xA3\xBA\r\n";
}  // namespace

void ViewRecords(FileSystem& fileSystem, Desktop& desktop) {
  const Text path = fileSystem.RecordFilePath();
  if (fileSystem.FileExists(path)) {
    // Without a viewer the user can still find the file by its path.
    const auto sayWhere = [&desktop, path] {
      desktop.ShowMessageBox(Text(kNoViewer) + path, kMessageInformation, Text(kNoViewerTitle));
    };
    // sayWhere is passed on and also run here when the call returns false. It holds its own copy
    // of path but only a reference to desktop, which must outlive it.
    if (!desktop.OpenTextFile(path, sayWhere)) sayWhere();
    return;
  }
  desktop.ShowMessageBox(Text(kNoRecordFile), kMessageError, Text(kNoRecordTitle));
}

}  // namespace tolvane
