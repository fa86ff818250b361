// The history through the real window: a batch taken back by a later run
// of the program, and "历史", which takes back any folder's newest batch.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include "ui/history_dialog.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

// A batch giving the chosen folder's files "z" before their names.
void PrefixBatch(WindowFixture& f) {
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("z"));
  f.Click("ExecuteButton");
}

// Ctrl+H, and the dialog it opens.
tolvane::HistoryDialog* OpenHistory(WindowFixture& f) {
  // A dialog closed leaves no active window on the offscreen platform.
  f.window.activateWindow();
  if (!QTest::qWaitForWindowActive(&f.window)) return nullptr;
  f.List()->setFocus();
  QTest::keyClick(f.List(), Qt::Key_H, Qt::ControlModifier);
  tolvane::HistoryDialog* shown = nullptr;
  // The bound only ends a stuck test.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        for (auto* dialog : f.window.findChildren<tolvane::HistoryDialog*>())
          if (dialog->isVisible()) shown = dialog;
        return shown != nullptr;
      },
      60000));
  return shown;
}

}  // namespace

class HistoryDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void aLaterRunTakesTheBatchBack();
  void takesBackAnotherFoldersBatch();
};

void HistoryDialogTest::aLaterRunTakesTheBatchBack() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.ChooseDirectory();
  PrefixBatch(f);
  QCOMPARE(f.FilesOnDisk(), QStringList({"za.txt", "zb.txt"}));

  // The program started again, over the same record folder.
  tolvane::MainWindow later({*f.fileSystem, f.desktop, *f.http, tolvane::Text()});
  later.RunCreatedEvent();
  later.show();
  QVERIFY(QTest::qWaitForWindowExposed(&later));
  auto* undo = later.findChild<QAction*>(QStringLiteral("UndoAction"));
  QVERIFY(!undo->isEnabled());
  f.desktop.folderToChoose = tolvane::FromQString(f.NativePath());
  QTest::mouseClick(later.findChild<QPushButton*>(QStringLiteral("BrowseButton")), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!later.Busy(), 60000);
  // The history is read apart from the rows; the item follows once it is in.
  QTRY_VERIFY_WITH_TIMEOUT(undo->isEnabled(), 60000);
  auto* list = later.findChild<QTableView*>(QStringLiteral("RenameList"));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!later.Busy(), 60000);
  QCOMPARE(f.FilesOnDisk(), QStringList({"a.txt", "b.txt"}));
  QVERIFY(!undo->isEnabled());
  QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("a.txt"));
}

void HistoryDialogTest::takesBackAnotherFoldersBatch() {
  WindowFixture f;
  f.MakeFolder(QStringLiteral("other"));
  QFile file(f.Path(QStringLiteral("other/c.txt")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  f.desktop.folderToChoose = tolvane::FromQString(f.NativePath(QStringLiteral("other")));
  f.Click("BrowseButton");
  PrefixBatch(f);
  QVERIFY(QFile::exists(f.Path(QStringLiteral("other/zc.txt"))));
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();

  tolvane::HistoryDialog* dialog = OpenHistory(f);
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->objectName(), QStringLiteral("HistoryDialog"));
  auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("HistoryTable"));
  QCOMPARE(table->rowCount(), 1);
  QCOMPARE(table->item(0, 0)->text(), f.Shown(QStringLiteral("other")));
  QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1"));
  auto* undoButton = dialog->findChild<QPushButton*>(QStringLiteral("HistoryUndoButton"));
  QVERIFY(undoButton->isEnabled());
  QTest::mouseClick(undoButton, Qt::LeftButton);
  f.Settle();
  QVERIFY(QFile::exists(f.Path(QStringLiteral("other/c.txt"))));
  QCOMPARE(f.Column(0), QStringList({"a.txt"}));

  // Taken back, it is listed as such and can be taken back no more.
  dialog = OpenHistory(f);
  QVERIFY(dialog != nullptr);
  table = dialog->findChild<QTableWidget*>(QStringLiteral("HistoryTable"));
  QCOMPARE(table->item(0, 3)->text(), QStringLiteral("已撤销"));
  QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("HistoryUndoButton"))->isEnabled());
  dialog->close();
}

QTEST_MAIN(HistoryDialogTest)
#include "history_dialog_test.moc"
