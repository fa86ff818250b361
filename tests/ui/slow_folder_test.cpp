// A folder on a slow medium: reading it leaves the window in the user's
// hands, can be stopped by every way the dialog offers, and closing the
// window stops it. The medium is slow exactly where the test holds it.
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/slow_file_system.h"
#include "window_fixture.h"

namespace tolvane::testing {
namespace {

constexpr std::size_t kFiles = 120;
// Where the reading is held: within the first Reading of 32 entries.
constexpr std::size_t kHeldAt = 20;
constexpr int kWaitMs = 60000;  // a bound for a stuck test, never a decision

// A window over a folder of kFiles files on a medium the test slows.
struct SlowFolder {
  SlowFolder()
      : f([this](std::unique_ptr<FileSystem> real) {
          auto wrapped = std::make_unique<SlowFileSystem>(std::move(real));
          slow = wrapped.get();
          return wrapped;
        }) {
    for (std::size_t k = 0; k < kFiles; ++k)
      f.MakeFile(QStringLiteral("f%1.txt").arg(k, 3, 10, QChar('0')));
    f.window.SetBatchProgressDelay(0);
  }
  // A test that fails while the reading is held must not hang here.
  ~SlowFolder() { slow->Entries().Open(); }
  SlowFolder(const SlowFolder&) = delete;
  SlowFolder& operator=(const SlowFolder&) = delete;
  QProgressDialog* Dialog() {
    return f.window.findChild<QProgressDialog*>(QStringLiteral("ListingProgressDialog"));
  }

  SlowFileSystem* slow = nullptr;
  WindowFixture f;
};

}  // namespace

class SlowFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void stoppedRefreshKeepsTheRows_data();
  void stoppedRefreshKeepsTheRows();
  void closingStopsTheReading();
  void firstReadingKeepsStillAndAsksNothing();
  void forecastMarksFollowTheSlowRead();
  void closingDoesNotWaitForTheForecastsRead();
};

void SlowFolderTest::stoppedRefreshKeepsTheRows_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("click") << QStringLiteral("click");
  QTest::newRow("Space") << QStringLiteral("space");
  QTest::newRow("Return") << QStringLiteral("return");
  QTest::newRow("Esc") << QStringLiteral("esc");
}

void SlowFolderTest::stoppedRefreshKeepsTheRows() {
  QFETCH(QString, how);
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  const QStringList before = f.Column(0);
  QCOMPARE(before.size(), qsizetype{kFiles});
  f.MakeFile(QStringLiteral("new.txt"));

  Gate& entries = folder.slow->Entries();
  const std::size_t entriesBefore = entries.Passed();
  entries.HoldAfter(kHeldAt);
  QTest::mouseClick(f.Button("RefreshButton"), Qt::LeftButton);  // returns at once
  QTRY_VERIFY_WITH_TIMEOUT(entries.Holding(), kWaitMs);
  QTRY_VERIFY_WITH_TIMEOUT(folder.Dialog() != nullptr && folder.Dialog()->isVisible(), kWaitMs);
  QTRY_VERIFY_WITH_TIMEOUT(folder.Dialog()->labelText().contains(QStringLiteral("已读取")),
                           kWaitMs);
  // The window takes no input meanwhile: a click on a rule does nothing.
  QTest::mouseClick(f.Button("InsertModeRadio"), Qt::LeftButton);
  QVERIFY(!f.Button("InsertModeRadio")->isChecked());

  QProgressDialog* dialog = folder.Dialog();
  auto* stop = dialog->findChild<QPushButton*>();
  QCOMPARE(stop->text(), QStringLiteral("停止"));
  if (how == QStringLiteral("click")) {
    QTest::mouseClick(stop, Qt::LeftButton);
  } else if (how == QStringLiteral("space")) {
    stop->setFocus();
    QTest::keyClick(stop, Qt::Key_Space);
  } else if (how == QStringLiteral("return")) {
    stop->setFocus();
    QTest::keyClick(stop, Qt::Key_Return);
  } else {
    QTest::keyClick(dialog, Qt::Key_Escape);
  }
  entries.Open();
  QTRY_VERIFY_WITH_TIMEOUT(!f.window.Busy(), kWaitMs);

  // Stopped at the next look at the stop: far from the folder's end.
  QVERIFY(entries.Passed() - entriesBefore < kFiles);
  QCOMPARE(f.Column(0), before);
  QVERIFY(f.Find<QLabel>("ListingStoppedNote")->isVisible());
  QVERIFY(folder.Dialog() == nullptr);

  // Not stopped, the same refresh lists the new file.
  f.Click("RefreshButton");
  QCOMPARE(f.Column(0).size(), qsizetype{kFiles + 1});
}

void SlowFolderTest::firstReadingKeepsStillAndAsksNothing() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  Gate& entries = folder.slow->Entries();
  entries.HoldAfter(kHeldAt);
  f.desktop.folderToChoose = FromQString(f.NativePath());
  QTest::mouseClick(f.Button("BrowseButton"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(entries.Holding(), kWaitMs);
  // A folder is being read: StatusBox does not ask for one.
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(folder.Dialog() != nullptr && folder.Dialog()->isVisible(), kWaitMs);
  const auto* label = folder.Dialog()->findChild<QLabel*>();
  QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QStringLiteral("已读取")), kWaitMs);
  const QString firstCount = label->text();
  const int width = folder.Dialog()->width();
  // The count grows; the dialog keeps its width.
  entries.HoldAfter(kFiles / 2);
  QTRY_VERIFY_WITH_TIMEOUT(label->text() != firstCount, kWaitMs);
  QCOMPARE(folder.Dialog()->width(), width);

  // Stopped, nothing is chosen: StatusBox asks again.
  QTest::keyClick(folder.Dialog(), Qt::Key_Escape);
  entries.Open();
  QTRY_VERIFY_WITH_TIMEOUT(!f.window.Busy(), kWaitMs);
  QCOMPARE(f.Box("StatusBox")->text(), QStringLiteral("请先选择目录"));
  QVERIFY(!f.Button("ExecuteButton")->isEnabled());
}

void SlowFolderTest::closingStopsTheReading() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  Gate& entries = folder.slow->Entries();
  const std::size_t entriesBefore = entries.Passed();
  entries.HoldAfter(kHeldAt);
  QTest::mouseClick(f.Button("RefreshButton"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(entries.Holding(), kWaitMs);
  f.window.close();
  QVERIFY(f.window.isVisible());  // closed once the reading has stopped
  entries.Open();
  QTRY_VERIFY_WITH_TIMEOUT(!f.window.isVisible(), kWaitMs);
  QVERIFY(entries.Passed() - entriesBefore < kFiles);
  QVERIFY(!f.window.Busy());
}

void SlowFolderTest::forecastMarksFollowTheSlowRead() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  Gate& entries = folder.slow->Entries();
  entries.HoldAfter(0);
  // The first row's new name is the second row's file.
  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("000"));
  f.Type("ReplaceWithBox", QStringLiteral("001"));
  QCOMPARE(f.Cell(0, 1), QStringLiteral("f001.txt"));
  // The keystroke did not wait for the names: no mark while they are read,
  // then the mark.
  QTRY_VERIFY_WITH_TIMEOUT(entries.Holding(), kWaitMs);
  QVERIFY(!f.List()->model()->index(0, 1).data(Qt::ToolTipRole).isValid());
  entries.Open();
  QTRY_COMPARE_WITH_TIMEOUT(f.List()->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
                            QStringLiteral("目标已存在"), kWaitMs);
}

void SlowFolderTest::closingDoesNotWaitForTheForecastsRead() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  Gate& entries = folder.slow->Entries();
  entries.HoldAfter(0);
  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("000"));
  QTRY_VERIFY_WITH_TIMEOUT(entries.Holding(), kWaitMs);
  // The read is the forecast's, not the user's: the window closes at once,
  // and asks the read to end at its next entry.
  f.window.close();
  QVERIFY(!f.window.isVisible());
  QVERIFY(!f.window.Busy());
  entries.Open();
}

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::SlowFolderTest)
#include "slow_folder_test.moc"
