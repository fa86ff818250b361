// A folder from an old archive of Chinese file names: private-use
// characters that legacy GBK software wrote are listed and renamed like any
// other; names that are not UTF-8 are left alone, and the window says how
// many.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QScopeGuard>

#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

// The 24 private-use code points that glibc's GB18030 has no code for.
constexpr char32_t kPrivateUse[] = {0xE78D, 0xE78E, 0xE78F, 0xE790, 0xE791, 0xE792, 0xE793, 0xE794,
                                    0xE795, 0xE796, 0xE816, 0xE817, 0xE818, 0xE81E, 0xE826, 0xE82B,
                                    0xE82C, 0xE831, 0xE832, 0xE83B, 0xE843, 0xE854, 0xE855, 0xE864};

QString NameWith(char32_t codePoint, const QString& tail) {
  return QStringLiteral("pua_%1_").arg(static_cast<unsigned>(codePoint), 4, 16) +
         QString::fromUcs4(&codePoint, 1) + tail;
}

// Makes an entry whose name is the given bytes, as no QString could say it.
void MakeRawFile(WindowFixture& f, const QByteArray& name) {
  const QByteArray path = f.files.path().toUtf8() + '/' + name;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  QVERIFY(fd >= 0);
  ::close(fd);
}

bool RawExists(WindowFixture& f, const QByteArray& name) {
  return ::access((f.files.path().toUtf8() + '/' + name).constData(), F_OK) == 0;
}

}  // namespace

class LeftOutNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void privateUseNamesAreRenamedAndNamesNotUtf8AreCounted();
};

void LeftOutNamesTest::privateUseNamesAreRenamedAndNamesNotUtf8AreCounted() {
  WindowFixture f;
  QStringList before;
  QStringList after;
  for (const char32_t codePoint : kPrivateUse) {
    before << NameWith(codePoint, QStringLiteral(".txt"));
    after << NameWith(codePoint, QStringLiteral("_v2.txt"));
    f.MakeFile(before.back());
  }
  const QByteArray notUtf8[] = {"old\xFF.txt", "\xC0\xAF.txt"};
  for (const QByteArray& name : notUtf8) MakeRawFile(f, name);
  // QTemporaryDir cannot remove names it cannot decode.
  const auto removeRaw = qScopeGuard([&] {
    for (const QByteArray& name : notUtf8)
      ::unlink((f.files.path().toUtf8() + '/' + name).constData());
    ::rmdir((f.files.path().toUtf8() + "/dir\xFE").constData());
  });
  f.MakeFolder(QStringLiteral("sub"));
  QVERIFY(::mkdir((f.files.path().toUtf8() + "/dir\xFE").constData(), 0755) == 0);

  f.ChooseDirectory();
  QStringList listed = f.Column(0);
  listed.sort();
  QCOMPARE(listed, before);
  // The folder that is not UTF-8 is no file: only the two files count.
  auto* notice = f.Find<QLabel>("LeftOutNotice");
  QVERIFY(notice->isVisible());
  QCOMPARE(notice->text(), QStringLiteral("2 个名称无法显示，已略过（不是有效的 UTF-8）"));
  QCOMPARE(f.Box("StatusBox")->text(), QString());
  QVERIFY(notice->geometry().intersects(f.List()->geometry()));

  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_v2"));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(24, QStringLiteral("成功")));
  for (const QString& name : after) QVERIFY2(QFile::exists(f.Path(name)), qPrintable(name));
  for (const QByteArray& name : notUtf8) QVERIFY(RawExists(f, name));
  QVERIFY(RawExists(f, "dir\xFE"));

  // Each record line holds the names' own bytes, in UTF-8.
  QFile record(f.recordDir.filePath(QStringLiteral("jl.txt")));
  QVERIFY(record.open(QIODevice::ReadOnly));
  const QByteArray recorded = record.readAll();
  for (int k = 0; k < before.size(); ++k) {
    const QByteArray line =
        before[k].toUtf8() + QStringLiteral("　　■■→■■　　").toUtf8() + after[k].toUtf8() + "\r\n";
    QVERIFY2(recorded.contains(line), qPrintable(before[k]));
  }

  // Folders are counted in a listing of folders; a listing that leaves
  // nothing out takes the notice away.
  f.Click("FoldersCheck");
  f.ChooseDirectory();
  QCOMPARE(f.Column(0), QStringList({QStringLiteral("sub")}));
  QCOMPARE(notice->text(), QStringLiteral("1 个名称无法显示，已略过（不是有效的 UTF-8）"));
  QVERIFY(::rmdir((f.files.path().toUtf8() + "/dir\xFE").constData()) == 0);
  f.Click("RefreshButton");
  QVERIFY(!notice->isVisible());
}

QTEST_MAIN(LeftOutNamesTest)
#include "left_out_names_test.moc"
