// A name cut short by its column shows whole as the cell's tooltip, in the
// real list of the window, as the user hovers over it.
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "ui/rename_table_model.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

const QString kLong =
    QStringLiteral("2026年夏天在海边拍的照片，挑出来准备打印的那一组 (final version).jpg");

// What the user sees on hovering over the cell: the tooltip's text, or "".
QString HoverTooltip(QTableView* view, int row, int column) {
  const QPoint at = view->visualRect(view->model()->index(row, column)).center();
  QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &hover);
  // The view takes the event only when it shows a tooltip.
  return hover.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class CellTooltipTest : public QObject {
  Q_OBJECT

 private slots:
  void cutNamesShowWhole();
  void narrowingAColumnCutsMore();
};

void CellTooltipTest::cutNamesShowWhole() {
  WindowFixture f;
  f.MakeFile(kLong);
  f.MakeFile(QStringLiteral("short.txt"));
  f.ChooseDirectory();
  QTableView* view = f.List();
  QCOMPARE(f.Column(0), QStringList({kLong, QStringLiteral("short.txt")}));

  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::Original)), kLong);
  QCOMPARE(HoverTooltip(view, 1, tolvane::ColumnIndex(tolvane::Column::Original)), QString());
  QVERIFY(!view->model()
               ->index(1, tolvane::ColumnIndex(tolvane::Column::Original))
               .data(Qt::ToolTipRole)
               .isValid());
  // An empty cell has no name to show whole, only why its row would fail.
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::New)),
           QStringLiteral("没有新名"));

  // The proposals in the New column too, as they change.
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("copy_"));
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::New)),
           QStringLiteral("copy_") + kLong);
  QCOMPARE(HoverTooltip(view, 1, tolvane::ColumnIndex(tolvane::Column::New)), QString());
  f.Click("ExecuteButton");
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::Result)),
           QString());  // Result has none
}

void CellTooltipTest::narrowingAColumnCutsMore() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("short.txt"));
  f.ChooseDirectory();
  QTableView* view = f.List();
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::Original)), QString());
  view->horizontalHeader()->resizeSection(tolvane::ColumnIndex(tolvane::Column::Original), 30);
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::Original)),
           QStringLiteral("short.txt"));
  view->horizontalHeader()->resizeSection(tolvane::ColumnIndex(tolvane::Column::Original), 400);
  QCOMPARE(HoverTooltip(view, 0, tolvane::ColumnIndex(tolvane::Column::Original)), QString());
}

QTEST_MAIN(CellTooltipTest)
#include "cell_tooltip_test.moc"
