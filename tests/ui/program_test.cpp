// The program itself, started as a user starts it from a terminal with no
// display at all: what it prints and how it exits.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace {

struct Run {
  // Stays -1 when the program fails to start, crashes or runs past the time limit; every row
  // expects 0 or 2, so such a run fails on the exit code.
  int exitCode = -1;
  QString out;
  QString err;
};

Run RunProgram(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Only the child's copy of the environment loses these; the test process keeps its own.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TOLVANE_PROGRAM), arguments);
  Run run;
  // waitForFinished also returns false if the program never started. On a timeout, the QProcess
  // destructor kills the child as this returns.
  if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = program.exitCode();
  run.out = QString::fromUtf8(program.readAllStandardOutput());
  run.err = QString::fromUtf8(program.readAllStandardError());
  return run;
}

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void printsAndExits_data();
  void printsAndExits();
};

void ProgramTest::printsAndExits_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("out");  // what standard output starts with
  QTest::addColumn<QString>("err");  // what standard error starts with
  const QString usage = QStringLiteral("用法：tolvane [-h|--help] [-V|--version] [[--] 文件夹]\n");
  QTest::newRow("help") << QStringList{"--help"} << 0 << usage << QString();
  // The help option wins even when a folder comes before it.
  QTest::newRow("help after a folder") << QStringList{"/tmp", "--help"} << 0 << usage << QString();
  QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("Tolvane 1.0\n")
                           << QString();
  QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                  << QStringLiteral("tolvane: 未知选项：--frobnicate\n") + usage;
  // QApplication would take -platform out of the arguments, so this row holds only if the program
  // checks them itself first.
  QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << 2 << QString()
                                   << QStringLiteral("tolvane: 未知选项：-platform\n") + usage;
  // The message names the second folder, the one too many.
  QTest::newRow("two folders") << QStringList{"/tmp", "/usr"} << 2 << QString()
                               << QStringLiteral("tolvane: 只能给出一个文件夹：/usr\n") + usage;
}

void ProgramTest::printsAndExits() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, out);
  QFETCH(QString, err);
  const Run run = RunProgram(arguments);
  QCOMPARE(run.exitCode, exitCode);
  QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
  QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
  // startsWith accepts any text when the expected prefix is empty. In the version row err is "",
  // so a stray warning passes the prefix check and fails only here.
  QCOMPARE(run.out.isEmpty(), out.isEmpty());  // nothing on the other stream
  QCOMPARE(run.err.isEmpty(), err.isEmpty());
}

// Creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
