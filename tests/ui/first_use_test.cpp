// What a first-time user reads off the list: a summary after each batch,
// results in colour, proposals that no longer match the chosen style, and
// rows that have no new name yet. Through the real window over real folders.
#include <QApplication>
#include <QLabel>

#include "rules/delete_rule.h"
#include "rules/insert_rule.h"
#include "rules/sequence_rule.h"
#include "ui/list_note.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

QVariant CellData(WindowFixture& f, int row, int column, int role) {
  return f.List()->model()->index(row, column).data(role);
}

// a.txt, b.txt and b_x.txt, each to get "_x" appended: b.txt's new name is
// taken, so a batch renames two and fails one.
void ProposeOneFailure(WindowFixture& f) {
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.MakeFile(QStringLiteral("c.txt"));
  f.MakeFolder(QStringLiteral("b_x.txt"));  // not listed, and no row moves it
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_x"));
}

// Runs steps on the window: "choose" (the fixture's folder), "click:Name",
// "type:Name=text", or "notice-ends" (waits until StatusBox is empty).
void Run(WindowFixture& f, const QStringList& steps) {
  for (const QString& step : steps) {
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    if (verb == QStringLiteral("choose")) {
      f.ChooseDirectory();
    } else if (verb == QStringLiteral("click")) {
      f.Click(rest.toLatin1().constData());
    } else if (verb == QStringLiteral("type")) {
      f.Type(rest.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
             rest.section(QLatin1Char('='), 1));
    } else if (verb == QStringLiteral("notice-ends")) {
      // The bound only ends a stuck test; the notice ends by itself.
      QTRY_VERIFY_WITH_TIMEOUT(f.Box("StatusBox")->text().isEmpty(), 10000);
    } else {
      QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
  }
}

QString Words(std::string_view message) { return tolvane::ToQString(tolvane::Text(message)); }

}  // namespace

class FirstUseTest : public QObject {
  Q_OBJECT

 private slots:
  void summaryFollowsEachBatchAndGoes();
  void resultsShowInColourAndFailuresSayWhy();
  void staleStyleIsMarkedUntilTheNextPass();
  void movedRowsInSequenceModeAreMarkedUntilTheNextPass();
  void emptyNewNamesShowAPlaceholder();
  void rowsWithoutANewNameAreNotTried();
  void summaryCountsEachKindApart_data();
  void summaryCountsEachKindApart();
  void aDisabledExecuteButtonSaysWhy_data();
  void aDisabledExecuteButtonSaysWhy();
};

void FirstUseTest::summaryFollowsEachBatchAndGoes() {
  WindowFixture f;
  ProposeOneFailure(f);
  const QString status = f.Box("StatusBox")->text();
  f.Click("ExecuteButton");
  auto* note = f.Find<QLabel>("BatchSummaryNote");
  QVERIFY(note->isVisible());
  QCOMPARE(note->text(), QStringLiteral("已重命名 2 个，1 个失败"));
  QCOMPARE(f.Box("StatusBox")->text(), status);  // its texts are its own
  QVERIFY(!note->hasFocus());
  QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 8000);
}

void FirstUseTest::resultsShowInColourAndFailuresSayWhy() {
  WindowFixture f;
  ProposeOneFailure(f);
  QVERIFY(!CellData(f, 0, 2, Qt::ForegroundRole).isValid());  // no result yet
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2),
           QStringList({QStringLiteral("成功"), QStringLiteral("失败"), QStringLiteral("成功")}));
  const QColor done = CellData(f, 0, 2, Qt::ForegroundRole).value<QColor>();
  const QColor failed = CellData(f, 1, 2, Qt::ForegroundRole).value<QColor>();
  QVERIFY(done.green() > done.red() && done.green() > done.blue());
  QVERIFY(failed.red() > failed.green() && failed.red() > failed.blue());
  // The failed cell tells the reason the file system gave; a success says nothing more.
  QCOMPARE(CellData(f, 1, 2, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  QVERIFY(!CellData(f, 0, 2, Qt::ToolTipRole).isValid());
}

void FirstUseTest::movedRowsInSequenceModeAreMarkedUntilTheNextPass() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.ChooseDirectory();
  f.Click("SequenceModeRadio");
  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("a-1.txt"), QStringLiteral("b-2.txt")}));
  f.List()->selectRow(0);
  f.Click("MoveToBottomButton");
  // The numbers moved with their rows and are out of order now: muted, and
  // the hint says how to number them again.
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("b-2.txt"), QStringLiteral("a-1.txt")}));
  QVERIFY(CellData(f, 0, 1, Qt::ForegroundRole).isValid());
  QVERIFY(CellData(f, 0, 1, Qt::ToolTipRole).toString().contains(QStringLiteral("行已移动")));

  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("b-1.txt"), QStringLiteral("a-2.txt")}));
  QVERIFY(!CellData(f, 0, 1, Qt::ForegroundRole).isValid());
  QVERIFY(!CellData(f, 0, 1, Qt::ToolTipRole).isValid());

  // A move in another mode leaves names that follow no order alone.
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("_x"));
  f.List()->selectRow(0);
  f.Click("MoveToBottomButton");
  QVERIFY(!CellData(f, 0, 1, Qt::ForegroundRole).isValid());
}

void FirstUseTest::staleStyleIsMarkedUntilTheNextPass() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("IMG_0001.JPG"));
  f.ChooseDirectory();
  f.Click("SequenceModeRadio");
  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("IMG_0001-1.JPG")}));
  QVERIFY(!CellData(f, 0, 1, Qt::ForegroundRole).isValid());

  // The proposals stay, as they always did, but say they are out of date.
  f.Click("RenameStyleRadio");
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("IMG_0001-1.JPG")}));
  QVERIFY(CellData(f, 0, 1, Qt::ForegroundRole).isValid());
  QVERIFY(CellData(f, 0, 1, Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("新名仍是上一种样式，修改编号头、增量、前缀或后缀后更新")));

  f.Type("PrefixBox", QStringLiteral("P"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("P1.JPG")}));
  QVERIFY(!CellData(f, 0, 1, Qt::ForegroundRole).isValid());
  QVERIFY(!CellData(f, 0, 1, Qt::ToolTipRole).isValid());
}

void FirstUseTest::emptyNewNamesShowAPlaceholder() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("x"));
  f.Click("ReplaceModeRadio");  // the commit empties NewName again
  QCOMPARE(f.Column(1), QStringList({QString(), QString()}));
  QVERIFY(f.Button("ExecuteButton")->toolTip().contains(QStringLiteral("2 行没有新名")));

  QCOMPARE(CellData(f, 0, 1, Qt::DisplayRole).toString(), QString());

  // Drawn in the cell, never its text: the empty NewName cell shows strokes
  // where the empty Result cell beside it shows none.
  QTableView* view = f.List();
  const QColor ground = view->palette().color(QPalette::Base);
  const auto strokes = [&](int column) {
    const QImage cell =
        view->viewport()->grab(view->visualRect(view->model()->index(0, column))).toImage();
    int count = 0;
    for (int y = 1; y + 1 < cell.height(); ++y)
      for (int x = 1; x + 1 < cell.width(); ++x) count += cell.pixelColor(x, y) != ground ? 1 : 0;
    return count;
  };
  QVERIFY(strokes(1) > strokes(2) + 20);
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("y"));
  QCOMPARE(f.Cell(0, 1), QStringLiteral("ya.txt"));
  QVERIFY(f.Button("ExecuteButton")->toolTip().isEmpty());
}

// The replace rule leaves rows it does not match without a new name: the
// batch does not try them, says so in their tooltip, and counts them apart
// from the one row that really collided.
void FirstUseTest::rowsWithoutANewNameAreNotTried() {
  WindowFixture f;
  for (const char* name : {"a1.txt", "a2.txt", "b.txt", "c.txt"})
    f.MakeFile(QString::fromLatin1(name));
  f.MakeFolder(QStringLiteral("x2.txt"));  // not listed: a2.txt's new name is taken
  f.ChooseDirectory();
  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("a"));
  f.Type("ReplaceWithBox", QStringLiteral("x"));
  QCOMPARE(f.Column(1), QStringList({"x1.txt", "x2.txt", "", ""}));
  // The folder's names are read off the window's thread; the count follows.
  QTRY_COMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("1 行将失败，2 行没有新名"));
  QCOMPARE(CellData(f, 2, 1, Qt::ToolTipRole).toString(), QStringLiteral("没有新名"));

  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({QStringLiteral("成功"), QStringLiteral("失败"),
                                     QStringLiteral("失败"), QStringLiteral("失败")}));
  QCOMPARE(CellData(f, 1, 2, Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  QCOMPARE(CellData(f, 2, 2, Qt::ToolTipRole).toString(), QStringLiteral("没有新名"));
  QCOMPARE(CellData(f, 3, 2, Qt::ToolTipRole).toString(), QStringLiteral("没有新名"));
  QCOMPARE(f.Find<QLabel>("BatchSummaryNote")->text(),
           QStringLiteral("已重命名 1 个，1 个失败，2 个没有新名"));
  QCOMPARE(f.FilesOnDisk(), QStringList({"a2.txt", "b.txt", "c.txt", "x1.txt", "x2.txt"}));
}

void FirstUseTest::summaryCountsEachKindApart_data() {
  QTest::addColumn<int>("succeeded");
  QTest::addColumn<int>("failed");
  QTest::addColumn<int>("withoutNewName");
  QTest::addColumn<bool>("stopped");
  QTest::addColumn<QString>("summary");
  QTest::newRow("no rows") << 0 << 0 << 0 << false << QString();
  QTest::newRow("all renamed") << 3 << 0 << 0 << false << QStringLiteral("已重命名 3 个");
  QTest::newRow("one collided, three unnamed")
      << 30 << 1 << 3 << false << QStringLiteral("已重命名 30 个，1 个失败，3 个没有新名");
  QTest::newRow("only unnamed") << 0 << 0 << 4 << false
                                << QStringLiteral("已重命名 0 个，4 个没有新名");
  QTest::newRow("stopped") << 2 << 0 << 1 << true
                           << QStringLiteral("已重命名 2 个，1 个没有新名，已停止");
}

void FirstUseTest::summaryCountsEachKindApart() {
  QFETCH(int, succeeded);
  QFETCH(int, failed);
  QFETCH(int, withoutNewName);
  QFETCH(bool, stopped);
  QFETCH(QString, summary);
  tolvane::BatchOutcome outcome;
  outcome.succeeded = succeeded;
  outcome.failed = failed;
  outcome.withoutNewName = withoutNewName;
  outcome.stopped = stopped;
  QCOMPARE(tolvane::BatchSummaryText(outcome), summary);
}

void FirstUseTest::aDisabledExecuteButtonSaysWhy_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("why");
  QTest::addColumn<QStringList>("mend");  // steps that enable the button again
  const QStringList deleteNothing = {"choose", "click:DeleteModeRadio", "type:DeleteCountBox=0"};
  QTest::newRow("before a folder")
      << QStringList() << QStringLiteral("请先选择目录") << QStringList({"choose"});
  QTest::newRow("a notice before a folder")
      << QStringList({"click:IncludeHiddenCheck", "notice-ends"}) << QStringLiteral("请先选择目录")
      << QStringList({"choose"});
  QTest::newRow("an invalid count") << deleteNothing << Words(tolvane::kDeleteLimitsMessage)
                                    << QStringList({"type:DeleteCountBox=1"});
  QTest::newRow("an invalid count, then another mode")
      << deleteNothing + QStringList({"click:SequenceModeRadio"})
      << Words(tolvane::kDeleteLimitsMessage) << QStringList({"type:StartNumberBox=1"});
  QTest::newRow("an invalid count, another mode and a notice")
      << deleteNothing +
             QStringList({"click:SequenceModeRadio", "click:RenameStyleRadio", "notice-ends"})
      << Words(tolvane::kDeleteLimitsMessage) << QStringList({"type:PrefixBox=P"});
  QTest::newRow("an invalid increment during a notice")
      << QStringList({"choose", "click:SequenceModeRadio", "click:RenameStyleRadio",
                      "type:IncrementBox=0", "notice-ends"})
      << Words(tolvane::kSequenceIncrementMessage) << QStringList({"type:IncrementBox=2"});
  QTest::newRow("an invalid position")
      << QStringList({"choose", "click:InsertModeRadio", "type:InsertPositionBox=300"})
      << Words(tolvane::kInsertPositionMessage) << QStringList({"type:InsertPositionBox=1"});
}

// Whatever disabled ExecuteButton, its tooltip says why, also when
// StatusBox has been emptied meanwhile; once enabled again, it no longer
// does.
void FirstUseTest::aDisabledExecuteButtonSaysWhy() {
  QFETCH(QStringList, steps);
  QFETCH(QString, why);
  QFETCH(QStringList, mend);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  Run(f, steps);
  QAbstractButton* execute = f.Button("ExecuteButton");
  QVERIFY(!execute->isEnabled());
  QCOMPARE(execute->toolTip(), why);
  Run(f, mend);
  QVERIFY(execute->isEnabled());
  QVERIFY(!execute->toolTip().contains(why));
}

QTEST_MAIN(FirstUseTest)
#include "first_use_test.moc"
