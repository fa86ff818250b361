// A folder on a slow medium: reading it must leave the window in the user's
// hands, and can be stopped.
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>

#include "support/slow_file_system.h"
#include "window_fixture.h"

namespace tolvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kFiles = 120;

// A window over a folder of kFiles files whose entries each take a while to
// read once slow() is called.
struct SlowFolder {
  SlowFolder()
      : f([this](std::unique_ptr<FileSystem> real) {
          auto wrapped = std::make_unique<SlowFileSystem>(std::move(real), 0us);
          slow = wrapped.get();
          return wrapped;
        }) {
    for (std::size_t k = 0; k < kFiles; ++k)
      f.MakeFile(QStringLiteral("f%1.txt").arg(k, 3, 10, QChar('0')));
  }
  void MakeSlow() { slow->SetEntryDelay(10ms); }

  SlowFileSystem* slow = nullptr;
  WindowFixture f;
};

// Watches the window while a listing runs: counts its own ticks (the
// window's thread is free), and once the progress dialog has shown
// progress, presses key in it.
struct DialogWatch {
  DialogWatch(QWidget& window, Qt::Key key) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this, &window, key] {
      ++ticks;
      auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("ListingProgressDialog"));
      if (dialog == nullptr || !dialog->isVisible()) return;
      label = dialog->labelText();
      if (!label.contains(QStringLiteral("已读取")) || pressed) return;
      pressed = true;
      QTest::keyClick(dialog, key);
    });
    timer.start();
  }
  QTimer timer;
  int ticks = 0;
  bool pressed = false;
  QString label;
};

}  // namespace

class SlowFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void stoppedRefreshKeepsTheRows();
  void forecastMarksFollowTheSlowRead();
};

void SlowFolderTest::stoppedRefreshKeepsTheRows() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  const QStringList before = f.Column(0);
  QCOMPARE(before.size(), qsizetype{kFiles});
  f.MakeFile(QStringLiteral("new.txt"));
  folder.MakeSlow();  // 1.2 s to read the folder again

  const std::size_t entriesBefore = folder.slow->Entries();
  DialogWatch watch(f.window, Qt::Key_Escape);
  f.Click("RefreshButton");  // returns once the listing has ended

  QVERIFY(watch.pressed);
  QVERIFY(watch.ticks >= 10);  // the window's thread kept running meanwhile
  QVERIFY(folder.slow->Entries() - entriesBefore < kFiles);  // stopped early
  QCOMPARE(f.Column(0), before);
  QVERIFY(f.Find<QLabel>("ListingStoppedNote")->isVisible());
  QVERIFY(f.window.findChild<QProgressDialog*>(QStringLiteral("ListingProgressDialog")) == nullptr);

  // Not stopped, the same refresh lists the new file; a quick one shows no dialog.
  folder.slow->SetEntryDelay(0us);
  DialogWatch quiet(f.window, Qt::Key_Escape);
  f.Click("RefreshButton");
  QVERIFY(!quiet.pressed);
  QCOMPARE(f.Column(0).size(), qsizetype{kFiles + 1});
}

void SlowFolderTest::forecastMarksFollowTheSlowRead() {
  SlowFolder folder;
  WindowFixture& f = folder.f;
  f.ChooseDirectory();
  folder.MakeSlow();
  // The first row's new name is the second row's file.
  f.Click("ReplaceModeRadio");
  f.Type("FindBox", QStringLiteral("000"));
  f.Type("ReplaceWithBox", QStringLiteral("001"));
  QCOMPARE(f.Cell(0, 1), QStringLiteral("f001.txt"));
  // The keystroke did not wait for the names: no mark yet, then the mark.
  QVERIFY(!f.List()->model()->index(0, 1).data(Qt::ToolTipRole).isValid());
  QTRY_COMPARE_WITH_TIMEOUT(f.List()->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
                            QStringLiteral("目标已存在"), 10000);
}

}  // namespace tolvane::testing

QTEST_MAIN(tolvane::testing::SlowFolderTest)
#include "slow_folder_test.moc"
