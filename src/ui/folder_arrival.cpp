// Folders that come from outside the window: the command line and drops
// from a file manager. Both choose through ChooseDirectoryPath, as
// BrowseButton does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <optional>

#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/qt/qt_text.h"
#include "ui/folder_drop.h"
#include "ui/main_window.h"

namespace tolvane {
namespace {

QString ReasonFor(const FolderCheck& check) {
  switch (check.problem) {
    case FolderProblem::None:
      return {};
    case FolderProblem::NotFound:
      return QStringLiteral("没有这个文件夹。");
    case FolderProblem::NotAFolder:
      return QStringLiteral("这不是文件夹。");
    case FolderProblem::NoPermission:
      return QStringLiteral("没有读取这个文件夹的权限。");
    case FolderProblem::Other:
      break;
  }
  return QStringLiteral("无法读取这个文件夹：") + ToQString(check.systemMessage);
}

// Never a move: a file manager that is told "moved" may take the dragged
// entries away. A drag that offers neither a link nor a copy is refused.
std::optional<Qt::DropAction> HarmlessAction(Qt::DropActions possible) {
  if (possible & Qt::LinkAction) return Qt::LinkAction;
  if (possible & Qt::CopyAction) return Qt::CopyAction;
  return std::nullopt;
}

}  // namespace

void MainWindow::AcceptFolderDrops() {
  setAcceptDrops(true);
  // The edit boxes take drops of their own; their filter hands dragged
  // paths to the window (eventFilter).
  for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
}

void MainWindow::OpenFolderArgument(const std::string& folder) {
  const std::optional<Text> path = TextFromUtf8(folder);
  const QString reason = path ? ReasonFor(services_.fileSystem.CheckListableFolder(*path))
                              : QStringLiteral("文件夹的名字不是有效的 UTF-8 文字。");
  if (reason.isEmpty()) {
    ChooseDirectoryPath(*path);
    return;
  }
  // A name that does not convert is still shown, with replacement marks.
  const QString shown = path ? ToQString(*path) : QString::fromUtf8(folder);
  services_.desktop.ShowMessageBox(
      FromQString(QStringLiteral("无法打开文件夹：\r\n") + shown + QStringLiteral("\r\n") + reason),
      kMessageError, FromQString(QStringLiteral("错误")));
}

bool MainWindow::HandleFolderDrag(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const std::vector<Text> paths = LocalPathsOf(*drop->mimeData());
  if (paths.empty()) return false;
  const std::optional<Qt::DropAction> action = HarmlessAction(drop->possibleActions());
  // No folder arrives while a job has the session.
  if (!action || session_.Busy()) {
    drop->ignore();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    const Text folder = FolderForDrop(paths, services_.fileSystem);
    if (folder.empty()) {
      drop->ignore();
      return true;
    }
    drop->setDropAction(*action);
    drop->accept();
    // Listed once the drop is over, so the file manager is not kept
    // waiting for its answer while a large folder is read.
    QMetaObject::invokeMethod(
        this, [this, folder] { ChooseDirectoryPath(folder); }, Qt::QueuedConnection);
    return true;
  }
  drop->setDropAction(*action);
  drop->accept();
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!HandleFolderDrag(event)) event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!HandleFolderDrag(event)) event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!HandleFolderDrag(event)) event->ignore();
}

}  // namespace tolvane
