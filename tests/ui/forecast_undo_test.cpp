// The failure forecast in the list and the undo of batches, through the
// real window over real folders.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "support/platform_facts.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

QVariant NewCell(WindowFixture& f, int row, int role) {
  return f.List()->model()->index(row, 1).data(role);
}

// The list's ground is light here: its failure red and its muted grey.
bool MarkedRed(WindowFixture& f, int row) {
  return NewCell(f, row, Qt::ForegroundRole).value<QColor>() == QColor(176, 0, 0);
}
bool MarkedDone(WindowFixture& f, int row) {
  return NewCell(f, row, Qt::ForegroundRole).value<QColor>() == QColor(96, 96, 96);
}

QString ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return QString::fromStdString(
      tolvane::testing::RecordTextAsUtf8(std::string(bytes.constData(), bytes.size())));
}

QString LastMessage(WindowFixture& f) {
  return f.desktop.messageBoxes.empty() ? QString()
                                        : tolvane::ToQString(f.desktop.messageBoxes.back().text);
}

void PressUndo(WindowFixture& f) {
  f.List()->setFocus();
  QTest::keyClick(f.List(), Qt::Key_Z, Qt::ControlModifier);
  f.Settle();
}

// Opens the list's context menu, as a right click does or with Shift+F10,
// and picks the undo.
void UndoFromContextMenu(WindowFixture& f, bool byKey = false) {
  bool picked = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("撤销上次重命名") && action->isEnabled()) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        picked = true;
        return;
      }
    }
    menu->close();
  });
  QTableView* view = f.List();
  if (byKey) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
  } else {
    const QPoint at = view->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
  }
  QVERIFY(picked);
  f.Settle();
}

}  // namespace

class ForecastUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void marksEveryRowThatWillFailAndWhy();
  void marksTheRecordInItsOwnFolder();
  void undoesTwoBatchesOneAfterTheOther();
  void anEntryWhoseOldNameIsTakenStays();
  void undoOnlyInTheFolderOfTheBatch();
};

void ForecastUndoTest::marksEveryRowThatWillFailAndWhy() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a1.txt"));
  f.MakeFile(QStringLiteral("b1.txt"));
  f.MakeFile(QStringLiteral("c2.txt"));
  f.MakeFolder(QStringLiteral("2.txt"));
  f.ChooseDirectory();
  // Nothing proposed yet: no row would be tried, and none counts as failing.
  QVERIFY(MarkedDone(f, 0));
  QCOMPARE(NewCell(f, 0, Qt::ToolTipRole).toString(), QStringLiteral("没有新名"));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("3 行没有新名"));

  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("a"));
  f.Type("ReplaceWithBox", QStringLiteral("b"));
  QCOMPARE(f.Column(1), QStringList({"b1.txt", "", ""}));
  // The folder's names are read off the window's thread; the mark follows.
  QTRY_COMPARE(NewCell(f, 0, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  f.Type("ReplaceWithBox", QStringLiteral("z"));
  QVERIFY(!MarkedRed(f, 0));
  QVERIFY(!NewCell(f, 0, Qt::ToolTipRole).isValid());
  QVERIFY(MarkedDone(f, 1));
  // The two rows without "a" have no new name.
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("2 行没有新名"));

  // Deleting the first character: two rows ask for one name, the third for
  // a folder's name.
  f.Click("DeleteModeRadio");
  f.Type("DeleteCountBox", QStringLiteral("1"));
  f.Type("DeletePositionBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({"1.txt", "1.txt", "2.txt"}));
  QVERIFY(!MarkedRed(f, 0));
  // The row it collides with, by the name the list shows.
  QCOMPARE(NewCell(f, 1, Qt::ToolTipRole).toString(), QStringLiteral("与“a1.txt”的新名相同"));
  QCOMPARE(NewCell(f, 2, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("2 行将失败"));

  // The batch does what was foreseen; afterwards the renamed row shows as
  // done, muted and not red, and counts as no failure.
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2),
           QStringList({QStringLiteral("成功"), QStringLiteral("失败"), QStringLiteral("失败")}));
  QCOMPARE(NewCell(f, 0, Qt::ToolTipRole).toString(), QStringLiteral("已在上次执行中重命名"));
  QVERIFY(MarkedDone(f, 0));
  QTRY_COMPARE(NewCell(f, 1, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  QVERIFY(MarkedRed(f, 1));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("2 行将失败"));

  // Moving a row carries its mark along.
  QTableView* view = f.List();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->visualRect(view->model()->index(2, 0)).center());
  f.Click("MoveToTopButton");
  QCOMPARE(f.Column(0), QStringList({"c2.txt", "a1.txt", "b1.txt"}));
  QCOMPARE(NewCell(f, 0, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  QCOMPARE(NewCell(f, 1, Qt::ToolTipRole).toString(), QStringLiteral("已在上次执行中重命名"));
}

// With the record's own folder chosen, the record's row is red before the
// click, for the reason the batch then gives.
void ForecastUndoTest::marksTheRecordInItsOwnFolder() {
  WindowFixture f;
  const QDir recordFolder(f.recordDir.path());
  for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("jl.txt")}) {
    QFile file(recordFolder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  f.desktop.folderToChoose = tolvane::FromQString(QDir::toNativeSeparators(recordFolder.path()));
  f.Click("BrowseButton");
  QCOMPARE(f.Column(0), QStringList({"a.txt", "jl.txt"}));
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_1"));
  const QString reason = QStringLiteral("本程序的记录文件，不能重命名");
  QTRY_COMPARE(NewCell(f, 1, Qt::ToolTipRole).toString(), reason);
  QVERIFY(MarkedRed(f, 1));
  QVERIFY(!MarkedRed(f, 0));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("1 行将失败"));

  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({QStringLiteral("成功"), QStringLiteral("失败")}));
  QCOMPARE(f.List()->model()->index(1, 2).data(Qt::ToolTipRole).toString(), reason);
  QVERIFY(QFile::exists(recordFolder.filePath(QStringLiteral("jl.txt"))));
}

void ForecastUndoTest::undoesTwoBatchesOneAfterTheOther() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"), "1");
  f.MakeFile(QStringLiteral("b.txt"), "2");
  f.MakeFile(QStringLiteral("c"), "3");
  f.ChooseDirectory();
  auto* undo = f.window.findChild<QAction*>(QStringLiteral("UndoAction"));
  QVERIFY(undo != nullptr);
  QVERIFY(!undo->isEnabled());

  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_1"));
  f.Click("ExecuteButton");
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("_2"));
  f.Click("ExecuteButton");
  QCOMPARE(f.FilesOnDisk(), QStringList({"a_1_2.txt", "b_1_2.txt", "c_1_2"}));
  QVERIFY(undo->isEnabled());

  QVERIFY(f.Find<QLabel>("BatchSummaryNote")->isVisible());
  PressUndo(f);
  // The batch's note goes with the batch it told of.
  QVERIFY(!f.Find<QLabel>("BatchSummaryNote")->isVisible());
  QCOMPARE(f.FilesOnDisk(), QStringList({"a_1.txt", "b_1.txt", "c_1"}));
  QCOMPARE(f.Column(0), QStringList({"a_1.txt", "b_1.txt", "c_1"}));
  QCOMPARE(f.Column(1), QStringList(3, QString()));
  QCOMPARE(f.Column(2), QStringList(3, QString()));
  QCOMPARE(f.desktop.messageBoxes.back().flags, tolvane::kMessageInformation);
  QCOMPARE(LastMessage(f), QStringLiteral("已撤销 3 个重命名。"));

  UndoFromContextMenu(f, true);
  QCOMPARE(f.FilesOnDisk(), QStringList({"a.txt", "b.txt", "c"}));
  QCOMPARE(f.Column(0), QStringList({"a.txt", "b.txt", "c"}));
  QFile first(f.Path(QStringLiteral("a.txt")));
  QVERIFY(first.open(QIODevice::ReadOnly));
  QCOMPARE(first.readAll(), QByteArray("1"));
  QVERIFY(!undo->isEnabled());
  const auto boxes = f.desktop.messageBoxes.size();
  PressUndo(f);  // nothing left: nothing happens
  QCOMPARE(f.desktop.messageBoxes.size(), boxes);

  // Every rename back has its line, new name to old name, after the batches'.
  const QString arrow = QStringLiteral("　　■■→■■　　");
  const QString record = ReadAll(f.recordDir.filePath(QStringLiteral("jl.txt")));
  QCOMPARE(record.count(arrow), 12);
  QVERIFY(record.indexOf(QStringLiteral("c_1_2") + arrow + QStringLiteral("c_1\r\n")) >
          record.indexOf(QStringLiteral("c_1") + arrow + QStringLiteral("c_1_2\r\n")));
  QVERIFY(record.endsWith(QStringLiteral("a_1.txt") + arrow + QStringLiteral("a.txt\r\n")));
  // After the undo the forecast starts from the names on disk again.
  f.Type("InsertTextBox", QStringLiteral("_3"));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QString());
}

void ForecastUndoTest::anEntryWhoseOldNameIsTakenStays() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"), "1");
  f.MakeFile(QStringLiteral("b.txt"), "2");
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_1"));
  f.Click("ExecuteButton");
  f.MakeFile(QStringLiteral("a.txt"), "newcomer");

  PressUndo(f);
  QCOMPARE(f.FilesOnDisk(), QStringList({"a.txt", "a_1.txt", "b.txt"}));
  QCOMPARE(f.Column(0), QStringList({"a_1.txt", "b.txt"}));
  QCOMPARE(LastMessage(f), QStringLiteral("已撤销 1 个重命名。\r\n1 个未能撤销："
                                          "\r\na_1.txt（原名 a.txt，原名已被占用）"));
  QFile kept(f.Path(QStringLiteral("a.txt")));
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), QByteArray("newcomer"));
}

void ForecastUndoTest::undoOnlyInTheFolderOfTheBatch() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFolder(QStringLiteral("other"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("z"));
  f.Click("ExecuteButton");
  auto* undo = f.window.findChild<QAction*>(QStringLiteral("UndoAction"));
  QVERIFY(undo->isEnabled());

  f.desktop.folderToChoose = tolvane::FromQString(f.NativePath(QStringLiteral("other")));
  f.Click("BrowseButton");
  QVERIFY(!undo->isEnabled());
  PressUndo(f);
  QVERIFY(QFile::exists(f.Path(QStringLiteral("za.txt"))));

  f.ChooseDirectory();
  QVERIFY(undo->isEnabled());
  PressUndo(f);
  QCOMPARE(f.FilesOnDisk(), QStringList({"a.txt", "other"}));
}

QTEST_MAIN(ForecastUndoTest)
#include "forecast_undo_test.moc"
