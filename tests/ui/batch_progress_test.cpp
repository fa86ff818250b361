// A long batch through the real window over a slow medium: the window goes
// on handling events, shows the progress, and stops cleanly on request.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "support/slow_file_system.h"
#include "window_fixture.h"

using tolvane::testing::SlowFileSystem;
using tolvane::testing::WindowFixture;
using namespace std::chrono_literals;

namespace {

constexpr int kFiles = 300;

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

// A window over the fixture's folder whose renames take a few milliseconds
// each, with kFiles files listed and each given "_x" by the insert rule.
struct SlowWindow {
  SlowWindow()
      : f([this](std::unique_ptr<tolvane::FileSystem> real) {
          auto wrapped = std::make_unique<SlowFileSystem>(std::move(real), 4ms);
          slow = wrapped.get();
          return wrapped;
        }) {}

  void ListAndName(int files = kFiles) {
    for (int i = 0; i < files; ++i)
      f.MakeFile(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')));
    f.ChooseDirectory();
    f.Click("InsertModeRadio");
    f.Click("AppendCheck");
    f.Type("InsertTextBox", QStringLiteral("_x"));
    originals = f.Column(0);
  }

  QProgressDialog* Dialog() {
    return f.window.findChild<QProgressDialog*>(QStringLiteral("BatchProgressDialog"));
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
  void quickBatchShowsNoDialog();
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
  f.desktop.answers.push_back(tolvane::kAnswerYes);  // the question on closing
  DialogWatch watch;

  // A timer of the window's thread, and what it sees while the batch runs.
  int ticks = 0;
  bool controlsHeld = true;
  QList<int> counts;
  int renamesAtStop = -1;
  QTimer timer;
  timer.setInterval(10);
  connect(&timer, &QTimer::timeout, this, [&] {
    ++ticks;
    if (renamesAtStop >= 0) return;
    controlsHeld = controlsHeld && !f.Button("ExecuteButton")->isEnabled() &&
                   !f.Button("BrowseButton")->isEnabled() &&
                   !f.Find<QWidget>("InsertGroup")->isEnabled() &&
                   !f.window.findChild<QAction*>(QStringLiteral("UndoAction"))->isEnabled();
    QProgressDialog* dialog = w.Dialog();
    if (dialog == nullptr || !dialog->isVisible()) return;
    if (counts.isEmpty() || counts.back() != dialog->value()) counts << dialog->value();
    if (counts.size() < 3) return;
    renamesAtStop = 0;
    if (how == QStringLiteral("button")) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    } else if (how == QStringLiteral("esc")) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      f.window.close();
    }
    // Asked to stop by now: at most the rename in flight is still to come.
    renamesAtStop = w.slow->Renames();
  });
  timer.start();
  f.Click("ExecuteButton");
  timer.stop();

  QVERIFY(watch.shown);
  QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
  QVERIFY(controlsHeld);
  QVERIFY(counts.size() >= 3 && counts[0] < counts[1] && counts[1] < counts[2]);
  QVERIFY(renamesAtStop > 0);
  const int done = w.slow->Renames();
  QVERIFY2(done - renamesAtStop <= 1,
           qPrintable(QStringLiteral("%1 after %2").arg(done).arg(renamesAtStop)));
  QVERIFY(done < kFiles);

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

  if (how == QStringLiteral("close")) {
    QVERIFY(!f.window.isVisible());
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
  QTest::keyClick(f.List(), Qt::Key_Z, Qt::ControlModifier);
  QStringList originals = w.originals;
  originals.sort();
  QCOMPARE(f.FilesOnDisk(), originals);
}

void BatchProgressTest::quickBatchShowsNoDialog() {
  SlowWindow w;
  w.slow->SetRenameDelay(0us);
  w.ListAndName(10);
  DialogWatch watch;
  w.f.Click("ExecuteButton");
  QVERIFY(!watch.shown);
  QCOMPARE(w.f.Column(2).count(QStringLiteral("成功")), 10);
  QVERIFY(w.f.Box("StatusBox")->text().isEmpty());
}

QTEST_MAIN(BatchProgressTest)
#include "batch_progress_test.moc"
