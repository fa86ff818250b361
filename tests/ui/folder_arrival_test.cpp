// Folders brought in from outside the window: the command line's folder and
// drops from a file manager. Each must choose exactly as BrowseButton does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>

#include "platform/desktop.h"
#include "support/platform_facts.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

// StatusBox's text while no folder is chosen; a refused argument or drop must leave it standing.
const QString kNothingChosen = QStringLiteral("请先选择目录");

// The window's state that a choice sets, to compare two ways of choosing.
QStringList ChosenState(WindowFixture& f) {
  // Flattens lists with '|' and flags to "0" or "1", so that one QCOMPARE of two string lists
  // covers the whole state and names the first entry that differs.
  auto* filter = f.Find<QComboBox>("FilterCombo");
  QStringList items;
  for (int i = 0; i < filter->count(); ++i) items << filter->itemText(i);
  return {f.Box("DirectoryBox")->text(),
          f.Column(0).join(u'|'),
          items.join(u'|'),
          f.Box("StatusBox")->text(),
          QString::number(f.Button("InsertModeRadio")->isEnabled()),
          QString::number(f.Button("ExecuteButton")->isEnabled()),
          QString::number(filter->isEnabled())};
}

// Two files and two folders at the top level, with one more file inside sub. The nested entries
// show whether a list stays on its own level.
void MakeEntries(WindowFixture& f) {
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("报告.doc"));
  f.MakeFolder(QStringLiteral("sub/inner"));
  f.MakeFolder(QStringLiteral("sub2"));
  // Relies on sub/inner having been made above: opening a file for writing does not create its
  // folder.
  QFile inside(f.Path(QStringLiteral("sub/b.txt")));
  QVERIFY(inside.open(QIODevice::WriteOnly));
}

}  // namespace

// Each test builds its own WindowFixture, so no chosen folder or recorded message box passes from
// one test to the next.
class FolderArrivalTest : public QObject {
  Q_OBJECT

 private slots:
  void argumentChoosesAsBrowseDoes();
  // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
  // for each row it added.
  void argumentThatIsNoFolderIsReported_data();
  void argumentThatIsNoFolderIsReported();
  void dropChoosesAFolder_data();
  void dropChoosesAFolder();
  void dropNeverMovesTheDraggedEntries();
  void chooserStartsWhereTheUserIs();
  void newFolderStartsAtTheTop();
};

void FolderArrivalTest::argumentChoosesAsBrowseDoes() {
  WindowFixture browsed;
  MakeEntries(browsed);
  browsed.ChooseDirectory();

  // This window opens the other fixture's folder, not its own, because ChosenState includes the
  // path and the two could not match otherwise.
  WindowFixture argued;
  argued.window.OpenFolderArgument(browsed.NativePath().toStdString());
  argued.Settle();
  QVERIFY(argued.desktop.messageBoxes.empty());
  QVERIFY(argued.desktop.folderTitles.empty());  // no chooser was shown
  QCOMPARE(ChosenState(argued), ChosenState(browsed));
  // Names the expected rows outright, since two windows that both listed nothing would also
  // compare equal.
  QCOMPARE(argued.Column(0), QStringList({"a.txt", QStringLiteral("报告.doc")}));

  // In the Folders kind too.
  WindowFixture folders;
  // The kind is set before the folder arrives, so the argument has to respect it. The same folder
  // now lists sub and sub2, without the files and without sub/inner.
  folders.Click("FoldersCheck");
  folders.window.OpenFolderArgument(browsed.NativePath().toStdString());
  folders.Settle();
  QCOMPARE(folders.Column(0), QStringList({"sub", "sub2"}));
}

void FolderArrivalTest::argumentThatIsNoFolderIsReported_data() {
  QTest::addColumn<QByteArray>("relative");  // appended to the fixture's folder
  QTest::addColumn<QString>("reason");
  QTest::addColumn<bool>("needsLocking");
  QTest::newRow("missing") << QByteArray("/nothing here") << QStringLiteral("没有这个文件夹。")
                           << false;
  // The path runs through a file, so nothing can exist below it: the expected reason is a missing
  // folder, not that a.txt is no folder.
  QTest::newRow("missing on the way")
      << QByteArray("/a.txt/inner") << QStringLiteral("没有这个文件夹。") << false;
  QTest::newRow("a file") << QByteArray("/a.txt") << QStringLiteral("这不是文件夹。") << false;
  // The bytes 0xFF and 0xFE occur in no valid UTF-8 text.
  QTest::newRow("not UTF-8") << QByteArray("/\xff\xfe")
                             << QStringLiteral("文件夹的名字不是有效的 UTF-8 文字。") << false;
  QTest::newRow("unreadable") << QByteArray("/locked")
                              << QStringLiteral("没有读取这个文件夹的权限。") << true;
}

void FolderArrivalTest::argumentThatIsNoFolderIsReported() {
  QFETCH(QByteArray, relative);
  QFETCH(QString, reason);
  QFETCH(bool, needsLocking);
  // Skips the current row only; the rows that need no locked folder still run.
  if (needsLocking && !tolvane::testing::CanLockFolderAway()) {
    QSKIP("this user reads every folder");
  }
  WindowFixture f;
  MakeEntries(f);
  f.MakeFolder(QStringLiteral("locked"));
  // Write permission alone allows neither listing the folder nor entering it, which the
  // "unreadable" row depends on.
  QFile::setPermissions(f.Path(QStringLiteral("locked")), QFileDevice::WriteOwner);
  // Kept as bytes up to the call: a QString would already have replaced the invalid bytes of the
  // "not UTF-8" row.
  const QByteArray path = f.NativePath().toUtf8() + relative;

  f.window.OpenFolderArgument(path.toStdString());

  f.Settle();
  // The count comes first because a failed QCOMPARE leaves the test, so element 0 is read only
  // when there is one.
  QCOMPARE(f.desktop.messageBoxes.size(), 1u);
  const auto& box = f.desktop.messageBoxes[0];
  QCOMPARE(box.flags, tolvane::kMessageError);
  QCOMPARE(tolvane::ToQString(box.title), QStringLiteral("错误"));
  // fromUtf8 puts replacement characters where bytes are invalid, so the box must show an
  // undecodable name in that same form.
  QCOMPARE(tolvane::ToQString(box.text), QStringLiteral("无法打开文件夹：\r\n") +
                                             QString::fromUtf8(path) + QStringLiteral("\r\n") +
                                             reason);
  // Nothing is chosen: the window is as it started.
  QVERIFY(f.Box("DirectoryBox")->text().isEmpty());
  QCOMPARE(f.Box("StatusBox")->text(), kNothingChosen);
  QVERIFY(!f.Button("InsertModeRadio")->isEnabled());
  QCOMPARE(f.List()->model()->rowCount(), 0);
  // Gives back reading and entering, so the fixture's folder can be walked again.
  QFile::setPermissions(f.Path(QStringLiteral("locked")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void FolderArrivalTest::dropChoosesAFolder_data() {
  QTest::addColumn<QStringList>("dragged");  // names in the fixture's folder, or full URLs
  QTest::addColumn<QString>("target");       // the control it lands on
  QTest::addColumn<QString>("chosen");       // relative to the fixture's folder; "-" refused
  QTest::newRow("a folder") << QStringList{"sub"} << "MainWindow"
                            << "sub";
  // An empty name stands for the fixture's folder itself, the one that holds a.txt.
  QTest::newRow("a file chooses its folder") << QStringList{"a.txt"} << "MainWindow"
                                             << "";
  QTest::newRow("a file in a sub-folder") << QStringList{"sub/b.txt"} << "MainWindow"
                                          << "sub";
  // A folder wins over the file dragged ahead of it, and among folders the drag order decides:
  // sub2 is chosen although sub sorts before it.
  QTest::newRow("several: the first folder") << QStringList{"a.txt", "sub2", "sub"} << "MainWindow"
                                             << "sub2";
  QTest::newRow("a web address and a folder")
      << QStringList{"https://example.org/x", "sub"} << "MainWindow"
      << "sub";
  QTest::newRow("onto an edit box") << QStringList{"sub"} << "FindBox"
                                    << "sub";
  QTest::newRow("onto the list") << QStringList{"sub"} << "RenameList"
                                 << "sub";
  QTest::newRow("no local path") << QStringList{"https://example.org/x"} << "MainWindow"
                                 << "-";
  QTest::newRow("a path that is gone") << QStringList{"gone"} << "MainWindow"
                                       << "-";
}

void FolderArrivalTest::dropChoosesAFolder() {
  QFETCH(QStringList, dragged);
  QFETCH(QString, target);
  QFETCH(QString, chosen);
  WindowFixture f;
  MakeEntries(f);
  QList<QUrl> urls;
  // A colon marks a full URL; other names become local files in the fixture's folder.
  for (const QString& name : dragged)
    urls << (name.contains(u':') ? QUrl(name) : QUrl::fromLocalFile(f.Path(name)));
  QMimeData data;
  data.setUrls(urls);
  QWidget* widget =
      target == QStringLiteral("MainWindow") ? &f.window : f.Find<QWidget>(target.toLatin1());
  // A table view receives its drag events on the viewport, the child widget that shows the rows.
  if (auto* view = qobject_cast<QTableView*>(widget)) widget = view->viewport();
  // Drops reach the control under the pointer, or its nearest parent that
  // takes drops.
  while (!widget->acceptDrops()) widget = widget->parentWidget();
  // Event positions are relative to the receiving widget, so this has to follow the climb to the
  // parent that takes drops.
  const QPoint at = widget->rect().center();
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  // Entering is refused only when no local path is dragged. The "gone" row is still accepted here
  // and refused at the drop, where the disk decides.
  QCOMPARE(enter.isAccepted(), dragged != QStringList{"https://example.org/x"});
  // Sent even after a refused enter, which a real drag would not do, so the drop's own refusal is
  // tested too.
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  QCOMPARE(drop.isAccepted(), chosen != QStringLiteral("-"));
  QCoreApplication::processEvents();

  if (chosen == QStringLiteral("-")) {
    QCOMPARE(f.Box("StatusBox")->text(), kNothingChosen);
    QVERIFY(f.Box("DirectoryBox")->text().isEmpty());
    return;
  }
  const QString folder = f.NativePath(chosen);
  // Waits with the event loop running, as the choice may finish after the drop event has returned.
  QTRY_COMPARE(f.Box("DirectoryBox")->text(), f.Shown(chosen));
  QVERIFY(f.Box("FindBox")->text().isEmpty());  // the path was not typed anywhere
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
  // A second window chooses the same folder through BrowseButton and supplies the expected state.
  WindowFixture browsed;
  browsed.desktop.folderToChoose = tolvane::FromQString(folder);
  browsed.Click("BrowseButton");
  QCOMPARE(ChosenState(f), ChosenState(browsed));
}

void FolderArrivalTest::dropNeverMovesTheDraggedEntries() {
  WindowFixture f;
  MakeEntries(f);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(f.Path(QStringLiteral("sub")))});
  const QPoint at = f.window.rect().center();
  // Offered a move and a link: the link is taken, so the file manager
  // keeps its entries.
  QDragEnterEvent offered(at, Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
  QApplication::sendEvent(&f.window, &offered);
  QCOMPARE(offered.dropAction(), Qt::LinkAction);
  // A new event does not inherit the action picked at the enter, so the drop has to settle on the
  // link by itself.
  QDropEvent linked(at, Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f.window, &linked);
  QVERIFY(linked.isAccepted());
  QCOMPARE(linked.dropAction(), Qt::LinkAction);
  // Offered a move alone: refused.
  QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f.window, &moveOnly);
  QVERIFY(!moveOnly.isAccepted());
  QVERIFY(QFileInfo(f.Path(QStringLiteral("sub"))).isDir());
}

void FolderArrivalTest::chooserStartsWhereTheUserIs() {
  WindowFixture f;
  f.MakeFolder(QStringLiteral("sub"));
  // An empty folderToChoose plays a cancelled chooser.
  f.desktop.folderToChoose.clear();
  f.Click("BrowseButton");  // nothing chosen yet: the desktop's home folder
  f.desktop.folderToChoose = tolvane::FromQString(f.NativePath(QStringLiteral("sub")));
  f.Click("BrowseButton");
  f.desktop.folderToChoose.clear();
  f.Click("BrowseButton");  // cancelled, from the folder shown
  QCOMPARE(f.desktop.folderStarts.size(), 3u);
  QCOMPARE(f.desktop.folderStarts[0], tolvane::Text());
  // The first chooser was cancelled, so the second still had no folder to start from; sub was
  // chosen only after that start had been recorded.
  QCOMPARE(f.desktop.folderStarts[1], tolvane::Text());
  QCOMPARE(tolvane::ToQString(f.desktop.folderStarts[2]), f.Box("DirectoryBox")->text());
  QCOMPARE(f.Box("DirectoryBox")->text(), f.Shown(QStringLiteral("sub")));
}

void FolderArrivalTest::newFolderStartsAtTheTop() {
  WindowFixture f;
  f.MakeFolder(QStringLiteral("many"));
  f.MakeFolder(QStringLiteral("more"));
  for (int i = 0; i < 200; ++i) {
    f.MakeFile(QStringLiteral("many/%1 a rather long name to scroll sideways as well.txt").arg(i));
    // As many rows as the other folder, so an old scroll position would still fit here and a zero
    // at the end cannot come from a short list.
    f.MakeFile(QStringLiteral("more/%1.txt").arg(i));
  }
  f.window.OpenFolderArgument(f.NativePath(QStringLiteral("many")).toStdString());
  f.Settle();
  QCoreApplication::processEvents();  // the view lays its rows out
  QScrollBar* down = f.List()->verticalScrollBar();
  QScrollBar* across = f.List()->horizontalScrollBar();
  // Widens the first column beyond the view so there is something to scroll sideways; the events
  // processed next let the scroll ranges follow.
  f.List()->horizontalHeader()->resizeSection(0, 900);
  QCoreApplication::processEvents();
  down->setValue(down->maximum());
  across->setValue(across->maximum());
  // Without a real offset in both directions, the zeros expected at the end would prove nothing.
  QVERIFY(down->value() > 0);
  QVERIFY(across->value() > 0);
  f.Click("RefreshButton");  // the same folder again keeps the place...
  QCoreApplication::processEvents();
  QVERIFY(down->value() > 0);
  f.window.OpenFolderArgument(f.NativePath(QStringLiteral("more")).toStdString());
  f.Settle();
  QCOMPARE(down->value(), 0);  // ...a new one starts at the top
  QCOMPARE(across->value(), 0);
}

QTEST_MAIN(FolderArrivalTest)
#include "folder_arrival_test.moc"
