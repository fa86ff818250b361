// The real folder chooser: where it opens. The dialog is answered from a
// timer, as a user would answer it. The record's opener: a stand-in
// xdg-open on the PATH plays the desktop's, the one part that cannot run here.
#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/linux/file_system.h"
#include "platform/qt/qt_text.h"

class QtDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void chooserOpensWhereAsked_data();
  void chooserOpensWhereAsked();
  void recordsUserDirectoryIsQtsAppDataLocation();
  void openerThatFailsIsReported_data();
  void openerThatFailsIsReported();
};

void QtDesktopTest::chooserOpensWhereAsked_data() {
  QTest::addColumn<QString>("start");  // "<folder>" for a real folder
  QTest::addColumn<bool>("opensInStart");
  QTest::newRow("the folder shown") << "<folder>" << true;
  QTest::newRow("nothing chosen yet") << "" << false;
  QTest::newRow("a folder since removed") << "/nonexistent/folder" << false;
}

void QtDesktopTest::chooserOpensWhereAsked() {
  QFETCH(QString, start);
  QFETCH(bool, opensInStart);
  QTemporaryDir home;
  QTemporaryDir folder;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  // Windows takes the home folder from the user's profile, not from HOME.
  const QString homeNow = QDir::homePath();
  QVERIFY(homeNow != folder.path());
  if (start == QStringLiteral("<folder>")) start = folder.path() + u'/';

  QString openedIn;
  QString title;
  QTimer poll;
  connect(&poll, &QTimer::timeout, this, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    openedIn = dialog->directory().absolutePath();
    title = dialog->windowTitle();
    dialog->reject();
  });
  poll.start(10);
  tolvane::QtDesktop desktop;
  const tolvane::Text chosen = desktop.ChooseFolder(
      tolvane::FromQString(QStringLiteral("请选择文件夹")), tolvane::FromQString(start));
  qputenv("HOME", oldHome);

  QVERIFY(chosen.empty());  // cancelled
  QCOMPARE(title, QStringLiteral("请选择文件夹"));
  QCOMPARE(openedIn, opensInStart ? folder.path() : homeNow);
  QVERIFY(openedIn != QDir::currentPath());
}

// The Linux layer finds the user's data directory without Qt, where Qt's
// AppDataLocation put it before, with XDG_DATA_HOME set or not.
void QtDesktopTest::recordsUserDirectoryIsQtsAppDataLocation() {
  const QString oldName = QCoreApplication::applicationName();
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
  for (const QByteArray& data : {QByteArray(), QByteArray("/tmp/tolvane-xdg-data")}) {
    if (data.isEmpty()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", data);
    }
    QCOMPARE(tolvane::detail::UserDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
  }
  if (oldData.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", oldData);
  }
  QCoreApplication::setApplicationName(oldName);
}

void QtDesktopTest::openerThatFailsIsReported_data() {
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<bool>("reported");
  QTest::newRow("shows the file") << 0 << false;
  QTest::newRow("no application for text") << 3 << true;
  QTest::newRow("the action failed") << 4 << true;
}

void QtDesktopTest::openerThatFailsIsReported() {
  QFETCH(int, exitCode);
  QFETCH(bool, reported);
  QTemporaryDir bin;
  const QString arguments = bin.filePath(QStringLiteral("arguments"));
  QFile opener(bin.filePath(QStringLiteral("xdg-open")));
  QVERIFY(opener.open(QIODevice::WriteOnly));
  opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\nexit %2\n")
                   .arg(arguments)
                   .arg(exitCode)
                   .toUtf8());
  opener.close();
  opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ":/usr/bin:/bin");

  int failures = 0;
  tolvane::QtDesktop desktop;
  const bool started = desktop.OpenTextFile(
      tolvane::FromQString(QStringLiteral("/tmp/记录 -x/jl.txt")), [&failures] { ++failures; });
  qputenv("PATH", oldPath);
  QVERIFY(started);
  // Not waited for: the answer comes later, through the event loop.
  QTRY_VERIFY(QFile::exists(arguments));
  if (reported) {
    QTRY_COMPARE(failures, 1);
  } else {
    QTest::qWait(500);
    QCOMPARE(failures, 0);
  }
  QFile seen(arguments);
  QVERIFY(seen.open(QIODevice::ReadOnly));
  // One argument, a file URL: a name with blanks or a dash is no option.
  QCOMPARE(QString::fromUtf8(seen.readAll()),
           QStringLiteral("1\nfile:///tmp/%E8%AE%B0%E5%BD%95%20-x/jl.txt\n"));
}

QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
