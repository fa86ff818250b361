// What a first-time user reads off the list: a summary after each batch,
// results in colour, proposals that no longer match the chosen style, and
// rows that have no new name yet. Through the real window over real folders.
#include <QApplication>
#include <QLabel>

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

}  // namespace

class FirstUseTest : public QObject {
  Q_OBJECT

 private slots:
  void summaryFollowsEachBatchAndGoes();
  void resultsShowInColourAndFailuresSayWhy();
  void staleStyleIsMarkedUntilTheNextPass();
  void emptyNewNamesShowAPlaceholder();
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

QTEST_MAIN(FirstUseTest)
#include "first_use_test.moc"
