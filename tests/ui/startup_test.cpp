// The real start-up against a real HTTP server on 127.0.0.1. The remote stop
// ends the process, so that case runs in a child process of this binary.
#include "ui/startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "support/fake_desktop.h"
#include "support/http_server.h"
#include "ui/main_window.h"

using tolvane::testing::FakeDesktop;
using tolvane::testing::HttpServer;

namespace {

// Marks a child run; the port of the parent's server follows it as the second argument.
constexpr char kChildArgument[] = "--sorry-child";

// Answers every box with OK and ends the process for real.
class EndingDesktop final : public FakeDesktop {
 public:
  // The one call passed on to the real desktop. The rest stays with FakeDesktop, so the child
  // needs no user and its exit code is that of a real stop.
  [[noreturn]] void EndProgram() override { real_.EndProgram(); }

 private:
  tolvane::QtDesktop real_;
};

// Sets the three addresses a start-up asks for. The text carries its fields by bracket: the
// caption in (), the link's target in <>, the version in {} and the status word in [].
void ServeAnnouncement(HttpServer& server, const std::string& text) {
  server.SetReply("/rjggy/?jl=vexorn", {HttpServer::Response("ok")});
  server.SetReply("/rjggy/vexorn.txt", {HttpServer::Response(text)});
  server.SetReply("/", {HttpServer::Response("home")});
}

// The server is on this machine: whatever the system says of its network,
// the test page answers.
bool NeverOffline() { return false; }

// The record is never written here: any folder serves.
std::unique_ptr<tolvane::FileSystem> MakeFiles() {
  return tolvane::MakeFileSystem(tolvane::FromQString(QDir::tempPath()));
}

// Members are built in the order they are declared, and window is made from the three above it, so
// it must stay last. That also destroys it first, while they still exist.
struct Started {
  explicit Started(HttpServer& server)
      : http(tolvane::MakeHttpClient(
            server.Url("/"), {std::chrono::milliseconds(2000), std::chrono::milliseconds(3000)},
            &NeverOffline)),
        window({*fileSystem, desktop, *http, server.Host()}) {}
  std::unique_ptr<tolvane::FileSystem> fileSystem = MakeFiles();
  FakeDesktop desktop;
  std::unique_ptr<tolvane::HttpClient> http;
  tolvane::MainWindow window;
};

// The child: start up against the server on the given port; print "shown"
// if the window ever appears.
int RunSorryChild(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QString host = QStringLiteral("127.0.0.1:") + QString::fromLatin1(argv[2]);
  const auto fileSystem = MakeFiles();
  EndingDesktop desktop;
  const auto http = tolvane::MakeHttpClient(
      tolvane::FromQString(QStringLiteral("http://") + host + u'/'), {}, &NeverOffline);
  tolvane::MainWindow window({*fileSystem, desktop, *http, tolvane::FromQString(host)});
  // With the [sorry] reply the process ends inside this call. The two lines below run only if it
  // returns, and then both the printed word and the code 3, where the parent wants 0, fail the
  // case.
  tolvane::StartWindow(window);
  std::puts("shown");
  return 3;
}

}  // namespace

// Cases that start a window build their own server and Started, so replies, answers and recorded
// boxes do not carry over from one to the next. The two table-driven cases check the geometry
// functions without showing a window.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void sorryEndsBeforeTheWindowShows();
  void linkTakesCaptionAndTarget();
  void emptyReplyEmptiesTheLink();
  void newerVersionAnsweredNoGoesOn();
  void newerVersionAnsweredYesOpensTheUpdatePage();
  void deadServerStillShowsTheWindow();
  void windowPlaceKeepsTheCornerOnScreen_data();
  void windowPlaceKeepsTheCornerOnScreen();
  void windowFitsTheAvailableArea_data();
  void windowFitsTheAvailableArea();
  void shownWindowLiesOnTheAvailableArea();
};

void StartupTest::sorryEndsBeforeTheWindowShows() {
  HttpServer server;
  // The reply also carries version 2, which raises the update question in another case, so [sorry]
  // has to win over it.
  ServeAnnouncement(server, "(Closed for maintenance)[sorry]{2}");
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kChildArgument), QString::number(server.Port())});
  QVERIFY(child.waitForFinished(30000));
  // An exit code means something only after a normal exit, so a crash is ruled out first.
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QVERIFY(!child.readAllStandardOutput().contains("shown"));
  // The stop comes before the version question: three requests, no more.
  QCOMPARE(server.Requests().size(), 3u);
}

void StartupTest::linkTakesCaptionAndTarget() {
  HttpServer server;
  // The fields stand in another order than in the other replies, and the caption holds a tag of
  // its own, which must not be taken for the target. Version 1 is not newer, so no box appears.
  ServeAnnouncement(server, "{1}[ok]<https://example.invalid/page>(abc & <b>x</b>)");
  Started started(server);
  tolvane::StartWindow(started.window);
  auto* link = started.window.findChild<QLabel*>(QStringLiteral("PromoLink"));
  QCOMPARE(link->text(), QStringLiteral("abc & <b>x</b>"));  // shown as written
  QCOMPARE(link->textFormat(), Qt::PlainText);
  QVERIFY(started.window.isVisible());
  QVERIFY(started.desktop.messageBoxes.empty());
  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(started.desktop.openedUrls.size(), 1u);
  QCOMPARE(started.desktop.openedUrls[0], "https://example.invalid/page");
}

void StartupTest::emptyReplyEmptiesTheLink() {
  HttpServer server;
  ServeAnnouncement(server, "");
  Started started(server);
  tolvane::StartWindow(started.window);
  auto* link = started.window.findChild<QLabel*>(QStringLiteral("PromoLink"));
  QVERIFY(link->text().isEmpty());
  QTest::mouseClick(link, Qt::LeftButton);  // no target: nothing happens
  QVERIFY(started.desktop.openedUrls.empty());
}

void StartupTest::newerVersionAnsweredNoGoesOn() {
  HttpServer server;
  // 1.01 against the 1 that raises no question: the digits after the point count.
  ServeAnnouncement(server, "(new)<http://a.invalid/>{1.01}");
  Started started(server);
  // The answer must be in place before StartWindow, which asks the question during the call.
  started.desktop.answers = {tolvane::kAnswerNo};
  tolvane::StartWindow(started.window);
  QCOMPARE(started.desktop.messageBoxes.size(), 1u);
  QCOMPARE(started.desktop.messageBoxes[0].flags, tolvane::kMessageQuestionYesNo);
  QCOMPARE(tolvane::ToQString(started.desktop.messageBoxes[0].text),
           QStringLiteral("检测到有新版本，是否更新？"));
  QVERIFY(started.desktop.openedUrls.empty());
  QVERIFY(started.window.isVisible());
}

void StartupTest::newerVersionAnsweredYesOpensTheUpdatePage() {
  HttpServer server;
  ServeAnnouncement(server, "{2}");
  Started started(server);
  started.desktop.answers = {tolvane::kAnswerYes};
  tolvane::StartWindow(started.window);
  QCOMPARE(started.desktop.openedUrls.size(), 1u);
  // The update page is built from the host the window was given, not from the reply, which names
  // no target here.
  QCOMPARE(started.desktop.openedUrls[0], "http://" + server.Host() + "/rar/vexorn.php");
  QVERIFY(started.window.isVisible());
}

void StartupTest::deadServerStillShowsTheWindow() {
  HttpServer server;
  // The home page answers in full; only the two announcement addresses break off.
  server.SetReply("/", {HttpServer::Response("home")});
  server.SetReply("/rjggy/?jl=vexorn", {"HTTP/1.0 200 OK\r\n\r\n", true});
  server.SetReply("/rjggy/vexorn.txt", {"HTTP/1.0 200 OK\r\n\r\n(partial", true});
  Started started(server);
  tolvane::StartWindow(started.window);
  QVERIFY(started.window.isVisible());
  // A body broken off is kept as it arrived; no closing ")" means no caption.
  auto* link = started.window.findChild<QLabel*>(QStringLiteral("PromoLink"));
  QVERIFY(link->text().isEmpty());
}

// Each axis is centred, then held at the area's near edge. Panel on top: 40 + (200 - 100) / 2 =
// 90. Too tall at 1.5: x is (911 - 576) / 2 = 167, rounded down, while (482 - 590) / 2 is
// negative, so y stays at 0.
void StartupTest::windowPlaceKeepsTheCornerOnScreen_data() {
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("place");
  QTest::newRow("fits: centred") << QSize(100, 100) << QRect(0, 0, 300, 200) << QPoint(100, 50);
  QTest::newRow("panel on top") << QSize(100, 100) << QRect(0, 40, 300, 200) << QPoint(100, 90);
  // 1366 x 768 at scale 1.5 and 1280 x 900 at scale 2, less a panel.
  QTest::newRow("too tall at 1.5") << QSize(576, 590) << QRect(0, 0, 911, 482) << QPoint(167, 0);
  QTest::newRow("too tall at 2") << QSize(576, 590) << QRect(0, 27, 640, 423) << QPoint(32, 27);
  QTest::newRow("too wide, second screen")
      << QSize(576, 590) << QRect(1920, 0, 500, 400) << QPoint(1920, 0);
}

// The height is what the area leaves after the frame's 60, at most 530 and at least 422. For 1040
// that leaves 980, so 530 stays; 482 leaves exactly 422; 300 leaves 240, which is raised to 422
// although it no longer fits.
void StartupTest::windowFitsTheAvailableArea_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QSize>("size");
  QTest::newRow("room enough") << QRect(0, 0, 1920, 1040) << QSize(568, 530);
  QTest::newRow("1366 x 768 at 1.5") << QRect(0, 0, 911, 482) << QSize(568, 422);
  QTest::newRow("smaller still") << QRect(0, 0, 640, 300) << QSize(568, 422);
}

void StartupTest::windowFitsTheAvailableArea() {
  QFETCH(QRect, available);
  QFETCH(QSize, size);
  QCOMPARE(tolvane::FittedSize({568, 530}, {8, 60}, available, {568, 422}), size);
  // Ties the minimum written out above to the window's own, so the table cannot drift from it.
  QCOMPARE(tolvane::MainWindow::SmallestSize(), QSize(568, 422));
}

void StartupTest::windowPlaceKeepsTheCornerOnScreen() {
  QFETCH(QSize, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, place);
  QCOMPARE(tolvane::WindowPlace(frame, available), place);
}

void StartupTest::shownWindowLiesOnTheAvailableArea() {
  HttpServer server;
  ServeAnnouncement(server, "");
  Started started(server);
  tolvane::StartWindow(started.window);
  // The frame's place is read only after the window is exposed, since a window system may settle
  // it after show.
  QVERIFY(QTest::qWaitForWindowExposed(&started.window));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // Only the corner is checked, as a window larger than the screen may still reach past the other
  // edges.
  QVERIFY(available.contains(started.window.frameGeometry().topLeft()));
}

// Written out instead of QTEST_MAIN because the child must branch off before a QApplication
// exists, as RunSorryChild makes its own, and before Qt Test reads an argument it does not know.
// The count of 3 also guarantees the port that RunSorryChild reads from argv[2].
int main(int argc, char* argv[]) {
  if (argc == 3 && std::string_view(argv[1]) == kChildArgument) return RunSorryChild(argc, argv);
  QApplication application(argc, argv);
  StartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
