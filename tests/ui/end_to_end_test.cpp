// A user's session from start to end, checked against the disk and the
// record file after every step.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QRegularExpression>

#include "support/platform_facts.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

QString RecordText(WindowFixture& f) {
  QFile record(f.recordDir.filePath(QStringLiteral("jl.txt")));
  if (!record.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = record.readAll();
  return QString::fromStdString(
      tolvane::testing::RecordTextAsUtf8(std::string(bytes.constData(), bytes.size())));
}

// The record lines without their time texts.
QStringList RecordRenames(WindowFixture& f) {
  QStringList lines = RecordText(f).split(QStringLiteral("\r\n"));
  static const QRegularExpression time(
      QStringLiteral("^\\d+年\\d+月\\d+日(\\d+时(\\d+分(\\d+秒)?)?)?　：　"));
  for (QString& line : lines) line.remove(time);
  return lines;
}

// Enters text the way an input method does for characters no key types: one
// commit of the whole string into the focused box.
void CommitFromInputMethod(QLineEdit* box, const QString& text) {
  box->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(box, &commit);
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void insertThenNumberAfterMovingARow();
  void insertKeepsFourByteCharactersWhole();
  void commitAfterRewritingTheReplacementNamesTheRenamedFile();
};

void EndToEndTest::insertThenNumberAfterMovingARow() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("beach.jpg"), "1");
  f.MakeFile(QStringLiteral("city.jpg"), "2");
  f.MakeFile(QStringLiteral("海边.jpg"), "3");
  f.MakeFile(QStringLiteral("notes"), "4");
  f.ChooseDirectory();
  QCOMPARE(f.Column(0),
           QStringList({"beach.jpg", "city.jpg", "notes", QStringLiteral("海边.jpg")}));

  // Insert "_v2" at the end of every base name.
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_v2"));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(4, QStringLiteral("成功")));
  QCOMPARE(f.FilesOnDisk(),
           QStringList({"beach_v2.jpg", "city_v2.jpg", "notes_v2", QStringLiteral("海边_v2.jpg")}));
  const QString arrow = QStringLiteral("　　■■→■■　　");
  QCOMPARE(RecordRenames(f),
           QStringList({"", "beach.jpg" + arrow + "beach_v2.jpg",
                        "city.jpg" + arrow + "city_v2.jpg", "notes" + arrow + "notes_v2",
                        QStringLiteral("海边.jpg") + arrow + QStringLiteral("海边_v2.jpg"), ""}));

  // The sequence mode starts from the names now on disk.
  f.Click("SequenceModeRadio");
  QCOMPARE(f.Column(0),
           QStringList({"beach_v2.jpg", "city_v2.jpg", "notes_v2", QStringLiteral("海边_v2.jpg")}));
  QTableView* view = f.List();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->visualRect(view->model()->index(3, 0)).center());
  f.Click("MoveToTopButton");
  f.Click("RenameStyleRadio");
  f.Type("PrefixBox", QStringLiteral("trip_"));
  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({"trip_1.jpg", "trip_2.jpg", "trip_3.jpg", "trip_4"}));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(4, QStringLiteral("成功")));
  QCOMPARE(f.FilesOnDisk(), QStringList({"trip_1.jpg", "trip_2.jpg", "trip_3.jpg", "trip_4"}));
  // The files kept their contents through both batches.
  QFile first(f.Path(QStringLiteral("trip_1.jpg")));
  QVERIFY(first.open(QIODevice::ReadOnly));
  QCOMPARE(first.readAll(), QByteArray("3"));

  const QStringList renames = RecordRenames(f);
  QCOMPARE(renames.size(), 11);  // two blocks, each after an empty line
  QCOMPARE(renames.mid(5),
           QStringList({"", QStringLiteral("海边_v2.jpg") + arrow + "trip_1.jpg",
                        "beach_v2.jpg" + arrow + "trip_2.jpg", "city_v2.jpg" + arrow + "trip_3.jpg",
                        "notes_v2" + arrow + "trip_4", ""}));

  // Pressing again without a new mode retries the same names: all fail.
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(4, QStringLiteral("失败")));
  QCOMPARE(RecordRenames(f).size(), 11);

  f.Click("ViewRecordsButton");
  QCOMPARE(f.desktop.openedTextFiles.size(), 1u);
  // In the system's separators: on Windows the record's own is a backslash.
  QCOMPARE(QDir::fromNativeSeparators(tolvane::ToQString(f.desktop.openedTextFiles[0])),
           f.recordDir.filePath(QStringLiteral("jl.txt")));
}

// Emoji and rare ideographs take four bytes in the program's Text; inserting
// one after the first character once cut them in half (𠂺ꐓ𠀀 and 🇶꣗😀).
void EndToEndTest::insertKeepsFourByteCharactersWhole() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("𠀀𠀀"), "1");
  f.MakeFile(QStringLiteral("😀😀"), "2");
  f.ChooseDirectory();
  QCOMPARE(f.Column(0), QStringList({QStringLiteral("😀😀"), QStringLiteral("𠀀𠀀")}));

  f.Click("InsertModeRadio");
  f.Type("InsertPositionBox", QStringLiteral("1"));
  f.Type("InsertTextBox", QString());
  CommitFromInputMethod(f.Box("InsertTextBox"), QStringLiteral("𠀀"));
  QCOMPARE(f.Box("InsertTextBox")->text(), QStringLiteral("𠀀"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("😀𠀀😀"), QStringLiteral("𠀀𠀀𠀀")}));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(2, QStringLiteral("成功")));
  QCOMPARE(f.FilesOnDisk(), QStringList({QStringLiteral("😀𠀀😀"), QStringLiteral("𠀀𠀀𠀀")}));

  // Deleting the first character takes the whole emoji.
  f.Click("DeleteModeRadio");
  f.Type("DeleteCountBox", QStringLiteral("1"));
  f.Type("DeletePositionBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({QStringLiteral("𠀀😀"), QStringLiteral("𠀀𠀀")}));
  f.Click("ExecuteButton");
  QCOMPARE(f.FilesOnDisk(), QStringList({QStringLiteral("𠀀😀"), QStringLiteral("𠀀𠀀")}));
}

// The replacement changes after the batch, so the renamed row's NewName no
// longer says what the disk holds; the mode switch must list the file the
// batch made, and the next batch must leave the other row's file to it.
void EndToEndTest::commitAfterRewritingTheReplacementNamesTheRenamedFile() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"), "A");
  f.MakeFile(QStringLiteral("b.txt"), "B");
  f.ChooseDirectory();
  f.Type("FindBox", QStringLiteral("a"));
  f.Type("ReplaceWithBox", QStringLiteral("c"));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({QStringLiteral("成功"), QStringLiteral("失败")}));
  QCOMPARE(f.FilesOnDisk(), QStringList({"b.txt", "c.txt"}));

  f.Type("ReplaceWithBox", QStringLiteral("b"));
  QCOMPARE(f.Column(1), QStringList({"b.txt", ""}));
  f.Click("InsertModeRadio");
  QCOMPARE(f.Column(0), QStringList({"c.txt", "b.txt"}));

  f.Type("InsertTextBox", QStringLiteral("Z"));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList(2, QStringLiteral("成功")));
  QCOMPARE(f.FilesOnDisk(), QStringList({"Zb.txt", "Zc.txt"}));
  QFile renamed(f.Path(QStringLiteral("Zc.txt")));
  QVERIFY(renamed.open(QIODevice::ReadOnly));
  QCOMPARE(renamed.readAll(), QByteArray("A"));
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
