// The real folder chooser: where it opens. The dialog is answered from a
// timer, as a user would answer it.
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt_text.h"

class QtDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void chooserOpensWhereAsked_data();
  void chooserOpensWhereAsked();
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

QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
