// A long batch through the real window over a slow medium: the window goes
// on handling events, shows the progress, and stops cleanly on request.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

#include "support/slow_file_system.h"
#include "window_fixture.h"

using tolvane::testing::SlowFileSystem;
using tolvane::testing::WindowFixture;

namespace {

constexpr int kFiles = 300;
// Where the renames are held: after two progress reports of 16 rows.
constexpr int kHeldAt = 40;
constexpr int kWaitMs = 60000;  // a bound for a stuck test, never a decision

// Sees whether a progress dialog was ever shown, however briefly.
class DialogWatch final : public QObject {
 public:
  DialogWatch() { qApp->installEventFilter(this); }
  ~DialogWatch() override { qApp->removeEventFilter(this); }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;

  bool shown = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show &&
        watched->objectName() == QStringLiteral("BatchProgressDialog")) {
      shown = true;
    }
    return false;
  }
};

// A window over the fixture's folder on a medium the test slows, with
// kFiles files listed and each given "_x" by the insert rule.
struct SlowWindow {
  SlowWindow()
      : f([this](std::unique_ptr<tolvane::FileSystem> real) {
          auto wrapped = std::make_unique<SlowFileSystem>(std::move(real));
          slow = wrapped.get();
          return wrapped;
        }) {}
  // A test that fails while a rename is held must not hang here.
  ~SlowWindow() { slow->Renames().Open(); }
  SlowWindow(const SlowWindow&) = delete;
  SlowWindow& operator=(const SlowWindow&) = delete;

  void ListAndName(int files = kFiles) {
    for (int i = 0; i < files; ++i)
      f.MakeFile(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')));
    f.ChooseDirectory();
    f.Click("InsertModeRadio");
    f.Click("AppendCheck");
    f.Type("InsertTextBox", QStringLiteral("_x"));
    originals = f.Column(0);
  }

  QProgressDialog* Dialog(const char* name = "BatchProgressDialog") {
    return f.window.findChild<QProgressDialog*>(QString::fromLatin1(name));
  }
  // Waits until a rename is held at the gate and the dialog shows progress.
  void WaitForHeldRename(const char* dialog = "BatchProgressDialog") {
    QTRY_VERIFY_WITH_TIMEOUT(slow->Renames().Holding(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Dialog(dialog) != nullptr && Dialog(dialog)->isVisible(), kWaitMs);
  }
  [[nodiscard]] bool ControlsHeld() {
    return !f.Button("ExecuteButton")->isEnabled() && !f.Button("BrowseButton")->isEnabled() &&
           !f.Find<QWidget>("InsertGroup")->isEnabled() &&
           !f.window.findChild<QAction*>(QStringLiteral("UndoAction"))->isEnabled();
  }
  void Stop(const QString& how, QProgressDialog* dialog) {
    if (how == QStringLiteral("button")) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    } else if (how == QStringLiteral("esc")) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      f.window.close();
    }
  }

  SlowFileSystem* slow = nullptr;
  WindowFixture f;
  QStringList originals;
};

}  // namespace

class BatchProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void stopsWithinOneRenameAndUndoesThePart_data();
  void stopsWithinOneRenameAndUndoesThePart();
  void undoShowsProgressAndStops_data();
  void undoShowsProgressAndStops();
  void quickBatchShowsNoDialog();
  void rowsWithoutANewNameAreNoFailures();
};

void BatchProgressTest::stopsWithinOneRenameAndUndoesThePart_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("stop button") << QStringLiteral("button");
  QTest::newRow("Esc") << QStringLiteral("esc");
  QTest::newRow("closing the window") << QStringLiteral("close");
}

void BatchProgressTest::stopsWithinOneRenameAndUndoesThePart() {
  QFETCH(QString, how);
  SlowWindow w;
  w.ListAndName();
  WindowFixture& f = w.f;
  f.window.SetBatchProgressDelay(0);
  f.desktop.answers.push_back(tolvane::kAnswerYes);  // the question on closing
  DialogWatch watch;

  w.slow->Renames().HoldAfter(kHeldAt);
  QTest::mouseClick(f.Button("ExecuteButton"), Qt::LeftButton);  // returns at once
  w.WaitForHeldRename();
  QVERIFY(w.ControlsHeld());
  // The progress published so far (every 16 rows) reaches the dialog and
  // the list while the batch waits.
  QTRY_COMPARE_WITH_TIMEOUT(w.Dialog()->value(), 32, kWaitMs);
  QCOMPARE(f.Cell(31, 2), QStringLiteral("成功"));
  QVERIFY(w.Dialog()->labelText().startsWith(QStringLiteral("已完成 32 / %1").arg(kFiles)));
  QVERIFY(f.Box("StatusBox")->text().startsWith(QStringLiteral("正在重命名")));

  w.Stop(how, w.Dialog());
  w.slow->Renames().Open();
  f.Settle();
  // The rename in flight finished, and nothing after it was tried.
  const int done = static_cast<int>(w.slow->Renames().Passed());
  QCOMPARE(done, kHeldAt + 1);

  // The rows renamed read 成功, the later ones nothing; the disk and the
  // record say the same.
  QStringList results(kFiles);
  QStringList onDisk;
  for (int r = 0; r < kFiles; ++r) {
    if (r < done) results[r] = QStringLiteral("成功");
    onDisk << (r < done ? w.originals[r] + QStringLiteral("_x") : w.originals[r]);
  }
  QCOMPARE(f.Column(2), results);
  onDisk.sort();
  QCOMPARE(f.FilesOnDisk(), onDisk);
  QFile record(tolvane::ToQString(f.fileSystem->RecordFilePath()));
  QVERIFY(record.open(QIODevice::ReadOnly));
  QCOMPARE(record.readAll().count("\r\n"), done + 1);
  QVERIFY(w.Dialog() == nullptr);
  QVERIFY(watch.shown);

  if (how == QStringLiteral("close")) {
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isVisible(), kWaitMs);
    QCOMPARE(f.desktop.messageBoxes.size(), 1u);
    QCOMPARE(f.desktop.messageBoxes[0].flags, tolvane::kMessageQuestionYesNo);
    return;
  }
  // Everything comes back, and Ctrl+Z takes back just what was done.
  QVERIFY(f.window.isVisible());
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
  QVERIFY(f.Find<QWidget>("InsertGroup")->isEnabled());
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QCOMPARE(f.Find<QLabel>("BatchSummaryNote")->text(),
           QStringLiteral("已重命名 %1 个，已停止").arg(done));
  QVERIFY(QTest::qWaitForWindowActive(&f.window));  // back from the dialog
  f.List()->setFocus();
  f.Undo();
  QStringList originals = w.originals;
  originals.sort();
  QCOMPARE(f.FilesOnDisk(), originals);
}

// The same three ways to stop.
void BatchProgressTest::undoShowsProgressAndStops_data() {
  stopsWithinOneRenameAndUndoesThePart_data();
}

void BatchProgressTest::undoShowsProgressAndStops() {
  QFETCH(QString, how);
  SlowWindow w;
  w.ListAndName();
  WindowFixture& f = w.f;
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2).count(QStringLiteral("成功")), kFiles);
  f.window.SetBatchProgressDelay(0);

  const std::size_t before = w.slow->Renames().Passed();
  w.slow->Renames().HoldAfter(kHeldAt);
  f.List()->setFocus();
  QTest::keyClick(f.List(), Qt::Key_Z, Qt::ControlModifier);  // returns at once
  w.WaitForHeldRename("UndoProgressDialog");
  QVERIFY(w.ControlsHeld());
  QTRY_VERIFY_WITH_TIMEOUT(
      w.Dialog("UndoProgressDialog")->labelText().startsWith(QStringLiteral("已处理 32 / ")),
      kWaitMs);
  // The list follows: the entries taken back, the latest renamed first, no
  // longer read 成功; the others still do.
  QCOMPARE(f.Cell(kFiles - 1, 2), QString());
  QCOMPARE(f.Cell(kFiles - 32, 2), QString());
  QCOMPARE(f.Cell(kFiles - 33, 2), QStringLiteral("成功"));
  QCOMPARE(f.Cell(0, 2), QStringLiteral("成功"));
  // A click elsewhere is not lost in the meantime.
  QTest::mouseClick(f.Button("AboutButton"), Qt::LeftButton);
  QCOMPARE(f.desktop.messageBoxes.size(), 1u);

  w.Stop(how, w.Dialog("UndoProgressDialog"));
  w.slow->Renames().Open();
  f.Settle();
  const std::size_t back = w.slow->Renames().Passed() - before;
  QCOMPARE(back, std::size_t{kHeldAt + 1});
  // The latest renames went back first.
  QStringList onDisk;
  for (int r = 0; r < kFiles; ++r)
    onDisk << (r < kFiles - static_cast<int>(back) ? w.originals[r] + QStringLiteral("_x")
                                                   : w.originals[r]);
  onDisk.sort();
  QCOMPARE(f.FilesOnDisk(), onDisk);
  QVERIFY(w.Dialog("UndoProgressDialog") == nullptr);
  if (how == QStringLiteral("close")) {
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isVisible(), kWaitMs);
    return;
  }
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
  QVERIFY(
      tolvane::ToQString(f.desktop.messageBoxes.back().text).contains(QStringLiteral("已停止")));
  // The rest can be taken back by another undo.
  f.Undo();
  QStringList originals = w.originals;
  originals.sort();
  QCOMPARE(f.FilesOnDisk(), originals);
}

void BatchProgressTest::quickBatchShowsNoDialog() {
  SlowWindow w;
  w.ListAndName(10);
  DialogWatch watch;
  w.f.Click("ExecuteButton");
  QVERIFY(!watch.shown);
  QCOMPARE(w.f.Column(2).count(QStringLiteral("成功")), 10);
  QVERIFY(w.f.Box("StatusBox")->text().isEmpty());
}

// Of f000 to f299 only f100 to f199 get a new name: the progress counts
// no failure for the rows above, which are not tried, and the button says
// why it is held.
void BatchProgressTest::rowsWithoutANewNameAreNoFailures() {
  SlowWindow w;
  WindowFixture& f = w.f;
  for (int i = 0; i < kFiles; ++i)
    f.MakeFile(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')));
  f.ChooseDirectory();
  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("f1"));
  f.Type("ReplaceWithBox", QStringLiteral("g1"));
  f.window.SetBatchProgressDelay(0);

  w.slow->Renames().HoldAfter(kHeldAt);
  QTest::mouseClick(f.Button("ExecuteButton"), Qt::LeftButton);
  w.WaitForHeldRename();
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("正在重命名"));
  // Rows 0 to 99 untried, 100 to 139 renamed: the reports come every 16.
  QTRY_COMPARE_WITH_TIMEOUT(w.Dialog()->value(), 128, kWaitMs);
  QVERIFY2(w.Dialog()->labelText().startsWith(QStringLiteral("已完成 128 / 300，失败 0 个")),
           qPrintable(w.Dialog()->labelText()));

  w.slow->Renames().Open();
  f.Settle();
  QCOMPARE(f.Find<QLabel>("BatchSummaryNote")->text(),
           QStringLiteral("已重命名 100 个，200 个没有新名"));
  QCOMPARE(f.Button("ExecuteButton")->toolTip(), QStringLiteral("200 行没有新名"));
}

QTEST_MAIN(BatchProgressTest)
#include "batch_progress_test.moc"
