/*
 * Drives the main window over real temporary files and checks what the user would see: control
 * places, list columns, status text and, after a batch, the names on disk and the record. Nearly
 * every test builds its own WindowFixture, acts through Click, Type and ChooseDirectory, then
 * reads back Column, Box and Button. The mode radios are disabled until a folder is chosen, so
 * tests that switch modes choose one first. Desktop calls such as the folder chooser, message
 * boxes and opened text files are captured in f.desktop and compared there. Functions ending in
 * _data feed rows to the test of the same name.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "platform/forwarding_file_system.h"
#include "support/platform_facts.h"
#include "ui/caption_label.h"
#include "ui/rename_table_model.h"
#include "ui/timed_notice.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

// A folder that ignores letter case, where this system's real ones may not
// (Linux without a case-folding file system at hand).
class CaseIgnoringFolders final : public tolvane::ForwardingFileSystem {
 public:
  // The base is built before real_, so *real is read while the parameter still owns the object;
  // the move afterwards changes the owner but not the object's address.
  explicit CaseIgnoringFolders(std::unique_ptr<tolvane::FileSystem> real)
      : ForwardingFileSystem(*real), real_(std::move(real)) {}
  // Answers for every folder alike, while the files themselves still come from the real disk. A
  // test can so see the window's behaviour for a case-ignoring folder on a disk that tells a.txt
  // from A.TXT.
  [[nodiscard]] bool IgnoresCase(const tolvane::Text&) override { return true; }

 private:
  // Holds the ownership the base does not get, since the base constructor receives just *real.
  std::unique_ptr<tolvane::FileSystem> real_;
};

// A control stands at its place, or, where its caption would be cut there,
// grows from it to the caption's size.
bool StandsAt(const QWidget* widget, QRect place) {
  // These classes may outgrow their place. Push buttons, boxes, groups and the list must match
  // theirs exactly.
  const bool captioned = qobject_cast<const tolvane::CaptionLabel*>(widget) != nullptr ||
                         qobject_cast<const QCheckBox*>(widget) != nullptr ||
                         qobject_cast<const QRadioButton*>(widget) != nullptr;
  if (!captioned) return widget->geometry() == place;
  // Growth may go in any direction as long as the original place stays covered, but the size is
  // fixed: the larger of place and sizeHint in each dimension. A place of 44x16 with a hint of
  // 50x14 must give 50x16; a control that grew further than its hint fails as well.
  return widget->geometry().contains(place) &&
         widget->size() == place.size().expandedTo(widget->sizeHint());
}

const QString kSucceeded = QStringLiteral("成功");
const QString kFailed = QStringLiteral("失败");
}  // namespace

// QtTest runs the private slots as tests in the order declared here, and runs a slot with a _data
// partner once for each row. The tests share no members; what could leak between them is
// application-wide, namely the clipboard and the font, and the font is put back by the test that
// changes it.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initialControls_data();
  void initialControls();
  void startsWithNothingChosen();
  void windowGrowsAndShrinks();
  void captionsAreWholeInTheFont_data();
  void captionsAreWholeInTheFont();
  void numericBoxesFilterWriteBackAndWrap_data();
  void numericBoxesFilterWriteBackAndWrap();
  void browseListsFilesAndCollectsFilters_data();
  void browseListsFilesAndCollectsFilters();
  void cancelledChooserChangesNothing();
  void foldersAreListedWhenFoldersCheckIsOn();
  void hiddenEntriesNoticeBeforeAndAfterChoosing();
  void eachRuleRecomputesOnlyInItsMode_data();
  void eachRuleRecomputesOnlyInItsMode();
  void pasteIsNotFiltered();
  void boxesHaveNoLengthLimitAndEndAtZero();
  void typingDuringTheStyleNoticeRecomputes();
  void insertPreviewAndInvalidPosition();
  void executeRenamesAndRecords();
  void batchShowsProgressInStatusBox();
  void modeRadiosSetCaptionAndCommit();
  void changeExtensionDisablesFindBox();
  void styleRadiosShowAndHideAffixes();
  void movesFollowTheSelection();
  void noticesNestAndSurviveClosing();
  void aboutBox();
  void modelInvariants();
  void aKeystrokeTellsTheListOnce();
};

// Places are relative to the control's parent: ReplaceLabel at 8,21 is measured inside
// ReplaceGroup, while ReplaceModeRadio at 52,321 is measured in the window and so lies on the
// group's top edge. The row's name doubles as the object name looked up, so renaming a control in
// the window needs the same change here.
void MainWindowTest::initialControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<bool>("checked");
  // One state stands for the three boolean columns. Plain is enabled, visible and unchecked;
  // Hidden stays enabled, because isEnabled does not depend on visibility; DisabledChecked exists
  // for the mode radio that is preselected before a folder makes the modes available.
  enum State { Plain, Disabled, Hidden, Checked, DisabledChecked };
  auto row = [](const char* name, QRect place, const char16_t* text, State state = Plain) {
    QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf16(text)
                        << (state != Disabled && state != DisabledChecked) << (state != Hidden)
                        << (state == Checked || state == DisabledChecked);
  };
  // Every control of the window, as a user first sees it.
  row("TopLabel", {8, 8, 424, 16},
      u"目录：                                    过滤：           类型：");
  row("DirectoryBox", {42, 5, 184, 20}, u"");
  row("BrowseButton", {226, 5, 27, 20}, u"...");
  row("FilterCombo", {293, 5, 64, 20}, u"", Disabled);
  row("FilesCheck", {400, 7, 44, 16}, u"文件", Checked);
  row("FoldersCheck", {446, 7, 56, 16}, u"文件夹");
  row("IncludeHiddenCheck", {506, 7, 56, 16}, u"含隐藏");
  row("RenameList", {2, 28, 504, 288}, u"");
  row("MoveToTopButton", {508, 28, 57, 32}, u"移到顶部");
  row("MoveToBottomButton", {508, 60, 57, 32}, u"移到尾部");
  row("MoveUpButton", {508, 92, 57, 32}, u"上移一行");
  row("MoveDownButton", {508, 124, 57, 32}, u"下移一行");
  row("RemoveSelectedButton", {508, 156, 57, 32}, u"删除选中");
  row("ClearButton", {508, 188, 57, 32}, u"清　空");
  row("AboutButton", {508, 220, 57, 32}, u"关　于");
  row("ViewRecordsButton", {508, 252, 57, 32}, u"查看记录");
  row("RefreshButton", {508, 284, 57, 32}, u"刷　新");
  // The replace mode is already selected at the start, though the user cannot change modes until a
  // folder is chosen.
  row("ReplaceModeRadio", {52, 321, 44, 13}, u"替换", DisabledChecked);
  row("InsertModeRadio", {186, 321, 44, 13}, u"插入", Disabled);
  row("DeleteModeRadio", {321, 321, 44, 13}, u"删除", Disabled);
  row("SequenceModeRadio", {457, 321, 68, 13}, u"序号模式", Disabled);
  row("ReplaceGroup", {5, 321, 128, 180}, u"　 代替");
  row("ReplaceLabel", {8, 21, 100, 64}, u"把(原名中的字符)\n\n\n\n换成(新字符)\n");
  row("FindBox", {8, 41, 112, 20}, u"");
  row("ReplaceWithBox", {8, 88, 112, 20}, u"");
  row("IgnoreCaseCheck", {16, 124, 80, 16}, u"忽略大小写", Checked);
  row("ChangeExtensionCheck", {16, 152, 80, 16}, u"修改扩展名");
  row("InsertGroup", {141, 321, 128, 180}, u"　 插入");
  row("InsertLabel", {8, 24, 100, 64}, u"插入字符\n\n\n\n位置\n");
  row("InsertTextBox", {8, 41, 112, 20}, u"");
  row("InsertPositionBox", {8, 88, 95, 20}, u"0");
  row("AppendCheck", {16, 128, 48, 16}, u"追加");
  row("DeleteGroup", {277, 321, 128, 180}, u"　 删除");
  row("DeleteLabel", {8, 24, 100, 64}, u"删除字数\n\n\n\n删除位置\n");
  row("DeleteCountBox", {8, 41, 95, 20}, u"1");
  row("DeletePositionBox", {8, 88, 95, 20}, u"1");
  row("FromEndCheck", {16, 128, 59, 16}, u"从尾部");
  row("SequenceGroup", {413, 321, 150, 180}, u"   序号模式");
  row("SequenceLabel", {8, 24, 48, 48}, u"编号头：\n\n增量：");
  row("StartNumberBox", {54, 22, 70, 20}, u"0");
  row("IncrementBox", {54, 50, 70, 20}, u"1");
  row("OriginalAsPrefixRadio", {22, 76, 92, 16}, u"原名作为前缀", Checked);
  row("OriginalAsSuffixRadio", {22, 92, 92, 16}, u"原名作为后缀");
  row("RenameStyleRadio", {22, 111, 72, 16}, u"重新命名");
  // The affix label and its two boxes belong to the rename style, so they stay hidden while the
  // original name serves as prefix or suffix.
  row("AffixLabel", {11, 136, 40, 48}, u"前缀：\n\n后缀：", Hidden);
  row("PrefixBox", {54, 132, 85, 20}, u"", Hidden);
  row("SuffixBox", {54, 155, 85, 20}, u"", Hidden);
  row("PromoLink", {0, 506, 166, 24}, u"Tolvane 批量改名");
  row("StatusBox", {166, 506, 312, 24}, u"请先选择目录");
  // The bottom bar fills the window exactly: 166 + 312 = 478 is where this button starts, 478 + 90
  // = 568 is the window's width, and 506 + 24 = 530 its height. Changing one width here means
  // moving its neighbours.
  row("ExecuteButton", {478, 506, 90, 24}, u"批量替换", Disabled);
}

// Builds a fresh window for each table row, so a control is judged before anything has touched the
// window. The text is compared for buttons, line edits, labels and group boxes; for other kinds,
// such as the list and the filter combo, the text column is not looked at.
void MainWindowTest::initialControls() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  QFETCH(QString, text);
  QFETCH(bool, enabled);
  QFETCH(bool, visible);
  QFETCH(bool, checked);
  WindowFixture f;
  auto* widget = f.window.findChild<QWidget*>(name);
  QVERIFY(widget);
  QVERIFY2(StandsAt(widget, place), qPrintable(QStringLiteral("at %1,%2 %3x%4")
                                                   .arg(widget->x())
                                                   .arg(widget->y())
                                                   .arg(widget->width())
                                                   .arg(widget->height())));
  QCOMPARE(widget->isEnabled(), enabled);
  // isVisible is true only if all parents are shown too, so this relies on the fixture having
  // shown the window.
  QCOMPARE(widget->isVisible(), visible);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isChecked(), checked);
  } else {
    // A non-button has no checked state; this catches a table row that claims one.
    QVERIFY(!checked);
  }
  if (auto* box = qobject_cast<QLineEdit*>(widget)) QCOMPARE(box->text(), text);
  if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
  if (auto* group = qobject_cast<QGroupBox*>(widget)) QCOMPARE(group->title(), text);
  // Grown and back again, every control stands where it was placed.
  f.window.resize(900, 700);
  // A window system may apply a resize later than the call, so the size is awaited. Without the
  // wait the second resize could overtake the first, and the controls would never have been laid
  // out at the large size.
  QTRY_COMPARE(f.window.size(), QSize(900, 700));
  f.window.resize(568, 530);
  QTRY_COMPARE(f.window.size(), QSize(568, 530));
  QVERIFY(StandsAt(widget, place));
}

// Checks the layout at its smallest, at a larger size and maximized. The numbers derive from the
// start size of 568 x 530: growing to 1200 x 800 adds 632 in width and 270 in height.
void MainWindowTest::windowGrowsAndShrinks() {
  WindowFixture f;
  for (int i = 0; i < 20; ++i) f.MakeFile(QStringLiteral("f%1.txt").arg(i));
  f.ChooseDirectory();
  // Only direct children have geometry in window coordinates. A box inside a group reports its
  // place relative to that group, and comparing it with the window's rectangle or the list's would
  // mean nothing.
  const QList<QWidget*> controls = f.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

  // At its smallest every control is whole inside the window, and the list
  // still shows rows.
  f.window.resize(tolvane::MainWindow::SmallestSize());
  QTRY_COMPARE(f.window.size(), tolvane::MainWindow::SmallestSize());
  // 1366 x 768 at 150 %, less a task bar, leaves 482; a frame takes up to 60.
  QVERIFY(f.window.height() + 60 <= 482);
  for (QWidget* control : controls) {
    // Child windows are placed on the screen and hidden controls take no room, so neither counts
    // here.
    if (control->isWindow() || control->isHidden()) continue;
    QVERIFY2(f.window.rect().contains(control->geometry()), qPrintable(control->objectName()));
  }
  QTableView* list = f.List();
  // The viewport leaves out the header, so this asks for five whole rows of names. With rows 24
  // high, for instance, the viewport would need at least 120.
  QVERIFY(list->viewport()->height() >= 5 * list->verticalHeader()->defaultSectionSize());
  for (QWidget* control : controls) {
    if (control == list || control->isWindow() || control->isHidden()) continue;
    QVERIFY2(!control->geometry().intersects(list->geometry()), qPrintable(control->objectName()));
  }

  // Grown, the list takes the room; the buttons keep to its right edge, and
  // the bottom bar to the window's foot.
  f.window.resize(1200, 800);
  QTRY_COMPARE(f.window.size(), QSize(1200, 800));
  // Both gains go to the list: 504 + 632 = 1136 wide and 288 + 270 = 558 high, with its top left
  // corner staying put.
  QCOMPARE(list->geometry(), QRect(2, 28, 504 + 632, 288 + 270));
  QCOMPARE(f.Button("ExecuteButton")->geometry(), QRect(1200 - 90, 800 - 24, 90, 24));
  QCOMPARE(f.Box("StatusBox")->geometry(), QRect(166, 776, 312 + 632, 24));
  // The buttons keep their size and place beside the list; the name
  // columns share the width the list gained.
  QCOMPARE(f.Button("RefreshButton")->geometry(), QRect(508 + 632, 284, 57, 32));
  // The 632 gained is split evenly, 316 to each name column, which leaves nothing over for the
  // result column. An odd gain would need a rule for the spare pixel, which these numbers do not
  // test.
  QCOMPARE(list->horizontalHeader()->sectionSize(0), 210 + 316);
  QCOMPARE(list->horizontalHeader()->sectionSize(1), 210 + 316);

  // Maximized, the content grows with the frame.
  f.window.resize(568, 530);
  f.window.showMaximized();
  QTRY_VERIFY(f.window.isMaximized());
  // The frame's thickness is the difference between frameGeometry and size. Both sides are
  // evaluated again on each try, because the frame's measures may arrive only after the window
  // reports itself maximized.
  QTRY_COMPARE(f.window.size(), f.window.screen()->availableGeometry().size() -
                                    (f.window.frameGeometry().size() - f.window.size()));
  // The list must gain exactly what the window gained over 568 x 530, whatever the screen's size,
  // so no screen dimension is written into the test.
  QCOMPARE(list->size(), QSize(504, 288) + (f.window.size() - QSize(568, 530)));
}

// An empty family leaves the application's font as it is.
void MainWindowTest::captionsAreWholeInTheFont_data() {
  QTest::addColumn<QString>("family");
  QTest::newRow("the default font") << QString();
  // Taller than the classic GUI font the places were made for.
  QTest::newRow("WenQuanYi Micro Hei") << QStringLiteral("WenQuanYi Micro Hei");
}

void MainWindowTest::captionsAreWholeInTheFont() {
  QFETCH(QString, family);
  if (!family.isEmpty() && !QFontDatabase::families().contains(family))
    QSKIP("the font is not installed here");
  // Restores the font in its destructor, so it is put back even when a failing QVERIFY returns
  // early. It is declared before the fixture and therefore destroyed after it: the window is gone
  // by the time the font changes back.
  struct FontKept {
    QFont before = QApplication::font();
    ~FontKept() { QApplication::setFont(before); }
  } kept;
  // Set before the fixture is built, so the window's controls are created and measured in the font
  // under test.
  if (!family.isEmpty()) QApplication::setFont(QFont(family));
  WindowFixture f;
  for (QWidget* control : f.window.findChildren<QWidget*>()) {
    if (qobject_cast<tolvane::CaptionLabel*>(control) == nullptr &&
        qobject_cast<QCheckBox*>(control) == nullptr &&
        qobject_cast<QRadioButton*>(control) == nullptr)
      continue;
    // sizeHint follows from the caption and the current font, so a control smaller than its hint
    // in either dimension may show its caption cut. The search also goes into the groups, as
    // geometry relative to a parent does no harm when just sizes are compared.
    const QSize wanted = control->sizeHint();
    QVERIFY2(control->width() >= wanted.width() && control->height() >= wanted.height(),
             qPrintable(control->objectName()));
  }
}

// Beyond the start state, this shows that typing without a folder is harmless: the request to
// choose one stays in the status box and the execute button stays disabled, though FindBox belongs
// to the selected mode.
void MainWindowTest::startsWithNothingChosen() {
  WindowFixture f;
  QCOMPARE(f.window.windowTitle(), QStringLiteral("Tolvane 1.0"));
  QCOMPARE(f.window.size(), QSize(568, 530));
  for (const char* checked :
       {"ReplaceModeRadio", "FilesCheck", "IgnoreCaseCheck", "OriginalAsPrefixRadio"})
    QVERIFY2(f.Button(checked)->isChecked(), checked);
  for (const char* unchecked : {"FoldersCheck", "IncludeHiddenCheck", "ChangeExtensionCheck",
                                "AppendCheck", "FromEndCheck", "InsertModeRadio"})
    QVERIFY2(!f.Button(unchecked)->isChecked(), unchecked);
  QCOMPARE(f.Find<QComboBox>("FilterCombo")->count(), 0);
  QCOMPARE(f.List()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("原名"));
  QCOMPARE(f.List()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("结果"));
  QVERIFY(f.Box("DirectoryBox")->isReadOnly());
  QVERIFY(f.Box("StatusBox")->isReadOnly());
  // Typing into FindBox before a directory is chosen runs on an empty list.
  f.Type("FindBox", QStringLiteral("x"));
  QCOMPARE(f.Box("StatusBox")->text(), QStringLiteral("请先选择目录"));
  QVERIFY(!f.Button("ExecuteButton")->isEnabled());
}

// Two stages are told apart: afterTyping is what the key filter lets through, afterLeaving what
// the box writes back once it loses focus. Typing 1a2b loses its letters at once, while 99999
// stands until the focus moves and then becomes 32767. The filter also passes characters that the
// write-back removes later, as with the minus in 3-.
void MainWindowTest::numericBoxesFilterWriteBackAndWrap_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("afterTyping");
  QTest::addColumn<QString>("afterLeaving");
  QTest::newRow("letters ignored") << "InsertPositionBox"
                                   << "1a2b"
                                   << "12"
                                   << "12";
  QTest::newRow("minus anywhere") << "DeleteCountBox"
                                  << "3-"
                                  << "3-"
                                  << "3";
  // A typed zero is not kept as 0: the box is empty after the focus leaves it.
  QTest::newRow("zero empties") << "InsertPositionBox"
                                << "0"
                                << "0"
                                << "";
  QTest::newRow("clamped") << "DeleteCountBox"
                           << "99999"
                           << "99999"
                           << "32767";
  QTest::newRow("leading zeros") << "DeleteCountBox"
                                 << "007"
                                 << "007"
                                 << "7";
  QTest::newRow("start box keeps point") << "StartNumberBox"
                                         << "5.7x"
                                         << "5.7"
                                         << "5.7";
  // The upper bound applied to DeleteCountBox does not hold for this one.
  QTest::newRow("increment not clamped") << "IncrementBox"
                                         << "99999"
                                         << "99999"
                                         << "99999";
}

void MainWindowTest::numericBoxesFilterWriteBackAndWrap() {
  QFETCH(QString, box);
  QFETCH(QString, typed);
  QFETCH(QString, afterTyping);
  QFETCH(QString, afterLeaving);
  WindowFixture f;
  const QByteArray name = box.toLatin1();
  f.Type(name.constData(), typed);
  QCOMPARE(f.Box(name.constData())->text(), afterTyping);
  // Moving the focus elsewhere is what triggers the write-back; until then the box shows the text
  // as typed.
  f.Box("FindBox")->setFocus();
  QCOMPARE(f.Box(name.constData())->text(), afterLeaving);

  // The arrows wrap at the ends of their ranges.
  f.Box("InsertPositionBox")->setText(QStringLiteral("247"));
  // Position runs from 0 to 247, so one step up from 247 lands on 0 and one step down from 0 on
  // 247. These arrow checks do not depend on the data row and are repeated for each.
  f.Click("InsertPositionBoxUp");
  QCOMPARE(f.Box("InsertPositionBox")->text(), QStringLiteral("0"));
  f.Click("InsertPositionBoxDown");
  QCOMPARE(f.Box("InsertPositionBox")->text(), QStringLiteral("247"));
  f.Box("DeleteCountBox")->clear();
  // An empty box does not block the arrow: the step up from nothing gives 1.
  f.Click("DeleteCountBoxUp");
  QCOMPARE(f.Box("DeleteCountBox")->text(), QStringLiteral("1"));
  f.Box("IncrementBox")->setText(QStringLiteral("1"));
  // The arrow's range is 1 to 10000, so down from 1 wraps to 10000. It binds the arrows alone, as
  // a typed 99999 is kept.
  f.Click("IncrementBoxDown");
  QCOMPARE(f.Box("IncrementBox")->text(), QStringLiteral("10000"));
}

void MainWindowTest::browseListsFilesAndCollectsFilters_data() {
  QTest::addColumn<bool>("ignoringCase");
  QTest::newRow("the folder as it is") << false;
  QTest::newRow("a folder that ignores case") << true;
}

// Follows one folder through choosing, filtering and refreshing. Six files and a folder are made,
// but five rows are listed: .profile is hidden and sub is no file. Each step builds on the one
// before, so the filter picked last is still in force at the refresh.
void MainWindowTest::browseListsFilesAndCollectsFilters() {
  QFETCH(bool, ignoringCase);
  WindowFixture f(
      ignoringCase ? WindowFixture::FileSystemWrap([](std::unique_ptr<tolvane::FileSystem> real) {
        // The fixture hands its real file system over and uses the wrapper in its place, so the
        // window never talks to the real one directly.
        return std::make_unique<CaseIgnoringFolders>(std::move(real));
      })
                   : WindowFixture::FileSystemWrap());
  for (const char* name : {"b.TXT", "a.txt", "c.tar.gz", "README", ".profile", "中文.txt"})
    f.MakeFile(QString::fromUtf8(name));
  f.MakeFolder(QStringLiteral("sub"));
  f.ChooseDirectory();

  QCOMPARE(f.desktop.folderTitles.size(), 1u);
  QCOMPARE(tolvane::ToQString(f.desktop.folderTitles[0]), QStringLiteral("请选择文件夹"));
  QCOMPARE(f.Box("DirectoryBox")->text(), f.Shown());
  QCOMPARE(f.Column(0),
           QStringList({"a.txt", "b.TXT", "c.tar.gz", "README", QStringLiteral("中文.txt")}));
  QCOMPARE(f.Column(1), QStringList({"", "", "", "", ""}));
  auto* filter = f.Find<QComboBox>("FilterCombo");
  QVERIFY(filter->isEnabled());
  QStringList items;
  for (int i = 0; i < filter->count(); ++i) items << filter->itemText(i);
  // Where *.txt lists b.TXT too, one item stands for both spellings.
  if (f.fileSystem->IgnoresCase(tolvane::FromQString(f.Shown())))
    QCOMPARE(items, QStringList({"*.*", QStringLiteral("无扩展名"), "*.txt", "*.gz"}));
  else
    QCOMPARE(items, QStringList({"*.*", QStringLiteral("无扩展名"), "*.txt", "*.TXT", "*.gz"}));
  QCOMPARE(filter->currentIndex(), 0);
  QVERIFY(f.Button("InsertModeRadio")->isEnabled());
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
  QVERIFY(f.Box("StatusBox")->text().isEmpty());

  filter->activated(2);  // what picking the item delivers
  f.Settle();
  QCOMPARE(f.Column(0), QStringList({"a.txt", "b.TXT", QStringLiteral("中文.txt")}));
  // setCurrentIndex does not emit activated, which QComboBox reserves for the user's own choice,
  // so the signal is emitted by hand.
  filter->setCurrentIndex(1);
  filter->activated(1);
  f.Settle();
  QCOMPARE(f.Column(0), QStringList({"README"}));
  // NOTES has no extension either, so it passes the filter still selected. The refresh reads the
  // folder anew but does not reset the filter.
  f.MakeFile(QStringLiteral("NOTES"));
  f.Click("RefreshButton");
  QCOMPARE(f.Column(0), QStringList({"NOTES", "README"}));
}

void MainWindowTest::cancelledChooserChangesNothing() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  // An empty folder is how the test desktop reports a cancelled chooser.
  f.desktop.folderToChoose.clear();
  f.Click("BrowseButton");
  QCOMPARE(f.List()->model()->rowCount(), 0);
  QCOMPARE(f.Box("StatusBox")->text(), QStringLiteral("请先选择目录"));
  QVERIFY(!f.Button("InsertModeRadio")->isEnabled());
  f.Click("RefreshButton");  // nothing chosen yet: nothing happens
  QCOMPARE(f.List()->model()->rowCount(), 0);
}

// Files and folders exclude each other: checking one unchecks the other. A listing of folders also
// disables the extension filter and the change of extension.
void MainWindowTest::foldersAreListedWhenFoldersCheckIsOn() {
  WindowFixture f;
  f.MakeFolder(QStringLiteral("2019 photos"));
  f.MakeFolder(QStringLiteral(".cache"));
  f.MakeFile(QStringLiteral("file.txt"));
  f.Click("FoldersCheck");
  QVERIFY(!f.Button("FilesCheck")->isChecked());
  f.Click("FilesCheck");
  QVERIFY(!f.Button("FoldersCheck")->isChecked());
  f.Click("FoldersCheck");
  f.ChooseDirectory();
  QCOMPARE(f.Column(0), QStringList({"2019 photos"}));
  QVERIFY(!f.Find<QComboBox>("FilterCombo")->isEnabled());
  QVERIFY(!f.Button("ChangeExtensionCheck")->isEnabled());
  // The kind follows the choice, not the check boxes.
  f.Click("FilesCheck");
  // Refresh repeats the listing with the kind in force when the folder was chosen. Checking
  // FilesCheck therefore has no effect on the rows until the next choice, unlike
  // IncludeHiddenCheck, which lists the folder again at once.
  f.Click("RefreshButton");
  QCOMPARE(f.Column(0), QStringList({"2019 photos"}));
}

void MainWindowTest::hiddenEntriesNoticeBeforeAndAfterChoosing() {
  WindowFixture f;
  const QString notice = QStringLiteral("是否将隐藏文件(夹)加入列表，注意勿修改系统文件(夹)");
  f.Click("IncludeHiddenCheck");
  QCOMPARE(f.Box("StatusBox")->text(), notice);
  // Waiting counts the notices that have not ended yet. The long limit just stops a stuck test;
  // the wait ends as soon as the count reaches zero.
  QTRY_COMPARE_WITH_TIMEOUT(f.window.Notice().Waiting(), 0, 60000);
  QVERIFY(f.Box("StatusBox")->text().isEmpty());

  f.MakeFile(QStringLiteral(".hidden"));
  f.MakeFile(QStringLiteral("shown"));
  f.ChooseDirectory();
  QCOMPARE(f.Column(0), QStringList({".hidden", "shown"}));
  // The second click unchecks the box, and the open folder is listed again without .hidden and
  // without a refresh.
  f.Click("IncludeHiddenCheck");
  QCOMPARE(f.Column(0), QStringList({"shown"}));
}

// Each row names a mode, a box of that mode and the proposals for a.txt and a中 after typing. The
// last two columns name a box that rejects -5 and the message it gives; they are empty for
// replace, which has no numeric box.
void MainWindowTest::eachRuleRecomputesOnlyInItsMode_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QString>("invalid");
  QTest::addColumn<QString>("message");
  QTest::newRow("replace") << "ReplaceModeRadio"
                           << "FindBox"
                           << "a" << QStringList{"b.txt", "b中"} << QString() << QString();
  QTest::newRow("insert") << "InsertModeRadio"
                          << "InsertTextBox"
                          << "X" << QStringList{"Xa.txt", "Xa中"} << "InsertPositionBox"
                          << QStringLiteral("请确认输入的值在 0-247之间");
  // One character is deleted from position 2, the count keeping its default of 1. a中 loses its
  // second character and becomes a; the part of a.txt before the extension has just one character,
  // so that name is proposed unchanged.
  QTest::newRow("delete") << "DeleteModeRadio"
                          << "DeletePositionBox"
                          << "2" << QStringList{"a.txt", "a"} << "DeleteCountBox"
                          << QStringLiteral("请确认输入的值在 1-246之间");
  // Numbers go down the rows by the default increment of 1: 7 for the first, 8 for the second.
  // They land before the extension, or at the end of a name that has none.
  QTest::newRow("sequence") << "SequenceModeRadio"
                            << "StartNumberBox"
                            << "7" << QStringList{"a-7.txt", "a中-8"} << "IncrementBox"
                            << QStringLiteral("999999 > 增量 > 0 ");
}

// Types the same text twice, first in a foreign mode, where the proposals must stay empty, then in
// the rule's own mode, where they must appear. Type has to replace a box's content for this:
// appended, the second "a" would make the search text aa, which neither name contains.
void MainWindowTest::eachRuleRecomputesOnlyInItsMode() {
  QFETCH(QString, mode);
  QFETCH(QString, box);
  QFETCH(QString, typed);
  QFETCH(QStringList, expected);
  QFETCH(QString, invalid);
  QFETCH(QString, message);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("a中"));
  f.ChooseDirectory();
  f.Box("ReplaceWithBox")->setText(QStringLiteral("b"));
  const QByteArray boxName = box.toLatin1();
  const QByteArray modeName = mode.toLatin1();

  // Another mode is selected: the rule's boxes change nothing.
  f.Click(mode == QStringLiteral("InsertModeRadio") ? "DeleteModeRadio" : "InsertModeRadio");
  f.Type(boxName.constData(), typed);
  QCOMPARE(f.Column(1), QStringList({"", ""}));
  QVERIFY(f.Box("StatusBox")->text().isEmpty());

  f.Click(modeName.constData());
  f.Type(boxName.constData(), typed);
  QCOMPARE(f.Column(1), expected);
  if (invalid.isEmpty()) return;
  const QByteArray invalidName = invalid.toLatin1();
  const QString before = f.Box(invalidName.constData())->text();
  // A rejected value blocks the execute button but leaves the column alone, so the proposals on
  // show may be older than the boxes. Putting the former text back must clear the message and
  // enable the button again without another action.
  f.Box(invalidName.constData())->setText(QStringLiteral("-5"));
  QCOMPARE(f.Box("StatusBox")->text(), message);
  QVERIFY(!f.Button("ExecuteButton")->isEnabled());
  QCOMPARE(f.Column(1), expected);  // the last good proposals stay
  f.Box(invalidName.constData())->setText(before);
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
}

// The filter works on keys, so pasted letters enter the box. Leaving it cleans up: of 12abc the
// leading number 12 is kept.
void MainWindowTest::pasteIsNotFiltered() {
  WindowFixture f;
  QLineEdit* box = f.Box("IncrementBox");
  box->setFocus();
  box->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box->text(), QStringLiteral("12abc"));
  f.Box("FindBox")->setFocus();
  QCOMPARE(box->text(), QStringLiteral("12"));
}

// QLineEdit stops at 32767 characters by default, so 40000 shows that the limit was lifted. The
// preview does not shorten the name either, though no usual file system would take one of 40005
// characters.
void MainWindowTest::boxesHaveNoLengthLimitAndEndAtZero() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  QLineEdit* box = f.Box("InsertTextBox");
  QStringList seen;
  connect(box, &QLineEdit::textChanged, this, [&](const QString& text) { seen << text; });
  auto paste = [&](const QString& text) {
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  };

  const QString longText(40000, u'x');
  paste(longText);
  QCOMPARE(box->text(), longText);
  QCOMPARE(f.Cell(0, 1), longText + QStringLiteral("a.txt"));

  // What follows a U+0000 is gone, typed, pasted or written.
  seen.clear();
  paste(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"));
  QCOMPARE(box->text(), QStringLiteral("ab"));
  QCOMPARE(f.Cell(0, 1), QStringLiteral("aba.txt"));
  box->setText(QChar(u'\0') + QStringLiteral("x"));
  QVERIFY(box->text().isEmpty());
  // Exactly two signals, both with the text already cut. Were the box to cut the text after
  // announcing it, the uncut version would appear here and the rule would have run on it.
  QCOMPARE(seen, QStringList({QStringLiteral("ab"), QString()}));  // the pass never saw the rest
}

// A notice still running must not hold back the recomputation. The proposal p0.txt is made of the
// typed prefix, the default start number 0 and the kept extension.
void MainWindowTest::typingDuringTheStyleNoticeRecomputes() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();
  f.Click("SequenceModeRadio");
  f.Click("RenameStyleRadio");
  QCOMPARE(f.window.Notice().Waiting(), 1);
  f.Type("PrefixBox", QStringLiteral("p"));
  // Read now, while the notice is still waiting; after the wait below the box would be empty in
  // either case and prove nothing.
  const QString during = f.Box("StatusBox")->text();
  QTRY_COMPARE_WITH_TIMEOUT(f.window.Notice().Waiting(), 0, 60000);
  QCOMPARE(f.Column(1), QStringList({"p0.txt"}));
  QCOMPARE(during, QString());                    // the pass cleared the notice early...
  QVERIFY(f.Box("StatusBox")->text().isEmpty());  // ...and it ends empty
}

void MainWindowTest::insertPreviewAndInvalidPosition() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("report.txt"));
  f.MakeFile(QStringLiteral("archive.tar.gz"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  QCOMPARE(f.Button("ExecuteButton")->text(), QStringLiteral("批量插入"));
  f.Type("InsertPositionBox", QStringLiteral("3"));
  f.Type("InsertTextBox", QStringLiteral("_v2"));
  // Position 3 counts characters before the insertion: arc|hive.tar.gz and rep|ort.txt. The rows
  // are in listing order, not in the order the files were made.
  QCOMPARE(f.Column(1), QStringList({"arc_v2hive.tar.gz", "rep_v2ort.txt"}));

  // 248 is the first value past the allowed range of 0 to 247.
  f.Box("InsertPositionBox")->setText(QStringLiteral("248"));
  QCOMPARE(f.Box("StatusBox")->text(), QStringLiteral("请确认输入的值在 0-247之间"));
  QVERIFY(!f.Button("ExecuteButton")->isEnabled());
  QCOMPARE(f.Column(1), QStringList({"arc_v2hive.tar.gz", "rep_v2ort.txt"}));
  f.Type("InsertPositionBox", QStringLiteral("0"));
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QVERIFY(f.Button("ExecuteButton")->isEnabled());
  QCOMPARE(f.Column(1), QStringList({"_v2archive.tar.gz", "_v2report.txt"}));
}

// Covers a chain within one batch: a.txt wants the name that ab.txt still holds, so running
// strictly from the top would fail on the first row. The result column, the disk and the record
// must all agree that each of the three renames took place.
void MainWindowTest::executeRenamesAndRecords() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"), "A");
  f.MakeFile(QStringLiteral("b.txt"), "B");
  f.MakeFile(QStringLiteral("ab.txt"), "AB");
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("b"));
  // a.txt -> ab.txt waits for the row below, which frees ab.txt first.
  f.Type("InsertPositionBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({"ab.txt", "abb.txt", "bb.txt"}));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({kSucceeded, kSucceeded, kSucceeded}));
  QCOMPARE(f.FilesOnDisk(), QStringList({"ab.txt", "abb.txt", "bb.txt"}));

  // The test desktop notes the path instead of starting an editor, and the record is then read
  // from that path.
  f.Click("ViewRecordsButton");
  QCOMPARE(f.desktop.openedTextFiles.size(), 1u);
  QFile record(tolvane::ToQString(f.desktop.openedTextFiles[0]));
  QVERIFY(record.open(QIODevice::ReadOnly));
  // In the system's encoding for the record: UTF-8 on Linux, GB18030 on Windows.
  const QByteArray content = record.readAll();
  const auto recorded = [](const char* utf8) {
    return QByteArray::fromStdString(tolvane::testing::RecordBytes(utf8));
  };
  QVERIFY(content.startsWith("\r\n"));
  // In the order the renames happened.
  const qsizetype freed = content.indexOf(recorded("　：　ab.txt　　■■→■■　　abb.txt\r\n"));
  const qsizetype taken = content.indexOf(recorded("　：　a.txt　　■■→■■　　ab.txt\r\n"));
  // indexOf gives -1 for a missing line, so the first check proves that the freeing rename was
  // recorded and the second that the other came after it.
  QVERIFY(freed > 0);
  QVERIFY(taken > freed);
  QVERIFY(content.contains(recorded("　：　b.txt　　■■→■■　　bb.txt\r\n")));
  // One line break opens the batch and each of the three renames ends with one, which makes four.
  QCOMPARE(content.count("\r\n"), 4);
}

void MainWindowTest::batchShowsProgressInStatusBox() {
  WindowFixture f;
  for (int i = 0; i < 600; ++i) f.MakeFile(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("_"));
  // With no delay, progress is reported from the start; otherwise a quick batch could finish
  // before any message was due.
  f.window.SetBatchProgressDelay(0);

  QStringList shown;
  // Connected after the typing and before the click, so the first text collected comes from the
  // batch itself.
  connect(f.Box("StatusBox"), &QLineEdit::textChanged, this,
          [&](const QString& text) { shown << text; });
  f.Button("ExecuteButton")->click();
  f.Settle();
  QVERIFY(!shown.isEmpty());
  QVERIFY(shown.first().startsWith(QStringLiteral("正在重命名")));
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QCOMPARE(f.Column(2).count(QStringLiteral("成功")), 600);
}

void MainWindowTest::modeRadiosSetCaptionAndCommit() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("x.txt"));
  f.MakeFile(QStringLiteral("y.txt"));
  f.ChooseDirectory();
  // Replace comes last because it is selected at the start: clicked first, it would show no change
  // of mode.
  const std::pair<const char*, QString> modes[] = {
      {"InsertModeRadio", QStringLiteral("批量插入")},
      {"DeleteModeRadio", QStringLiteral("批量删除")},
      {"SequenceModeRadio", QStringLiteral("批量序号")},
      {"ReplaceModeRadio", QStringLiteral("批量替换")}};
  for (const auto& [radio, caption] : modes) {
    f.Click(radio);
    QVERIFY(f.Button(radio)->isChecked());
    QCOMPARE(f.Button("ExecuteButton")->text(), caption);
  }
  QVERIFY(f.Button("OriginalAsPrefixRadio")->isChecked());  // the other group is untouched
  f.Click("SequenceModeRadio");
  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({"x-1.txt", "y-2.txt"}));
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({kSucceeded, kSucceeded}));
  // The same radio again still commits the renamed rows.
  f.Click("SequenceModeRadio");
  QCOMPARE(f.Column(0), QStringList({"x-1.txt", "y-2.txt"}));
  QCOMPARE(f.Column(1), QStringList({"", ""}));
  QCOMPARE(f.Column(2), QStringList({"", ""}));
}

// With the extension as the target there is nothing to search for, so FindBox is disabled.
// Checking the box alone proposes nothing while the replacement is empty; md then replaces txt,
// and the dot stays.
void MainWindowTest::changeExtensionDisablesFindBox() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("report.txt"));
  f.ChooseDirectory();
  f.Click("ChangeExtensionCheck");
  QVERIFY(!f.Box("FindBox")->isEnabled());
  QCOMPARE(f.Column(1), QStringList({""}));
  f.Type("ReplaceWithBox", QStringLiteral("md"));
  QCOMPARE(f.Column(1), QStringList({"report.md"}));
  f.Click("ChangeExtensionCheck");
  QVERIFY(f.Box("FindBox")->isEnabled());
}

// Walks through the three sequence styles. With start 1 the files a.txt and c give a-1.txt and c-2
// as prefix, p1.txt and p2 when renamed, and 1-a.txt and 2-c as suffix.
void MainWindowTest::styleRadiosShowAndHideAffixes() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("c"));
  f.ChooseDirectory();
  f.Click("SequenceModeRadio");
  f.Type("StartNumberBox", QStringLiteral("1"));
  QCOMPARE(f.Column(1), QStringList({"a-1.txt", "c-2"}));
  f.Click("RenameStyleRadio");
  QVERIFY(f.Box("PrefixBox")->isVisible());
  QCOMPARE(f.Box("PrefixBox")->toolTip(), QStringLiteral("若不需要请留空"));
  QCOMPARE(f.Box("StatusBox")->text(), QStringLiteral("前缀、后缀若不需要请留空"));
  QTRY_COMPARE_WITH_TIMEOUT(f.window.Notice().Waiting(), 0, 60000);
  QVERIFY(f.Box("StatusBox")->text().isEmpty());           // the notice has ended
  // Picking the rename style keeps the proposals of the former style until an affix is typed,
  // whereas picking the suffix style below recomputes at once.
  QCOMPARE(f.Column(1), QStringList({"a-1.txt", "c-2"}));  // no pass on this click
  f.Type("PrefixBox", QStringLiteral("p"));
  QCOMPARE(f.Column(1), QStringList({"p1.txt", "p2"}));
  f.Click("OriginalAsSuffixRadio");
  QVERIFY(!f.Box("PrefixBox")->isVisible());
  QCOMPARE(f.Column(1), QStringList({"1-a.txt", "2-c"}));
}

// Selects B and D and applies move after move without selecting again, so each step depends on the
// selection having followed its rows. Were it to stay on row numbers, RemoveSelected would delete
// the wrong files from the list.
void MainWindowTest::movesFollowTheSelection() {
  WindowFixture f;
  for (const char* name : {"A", "B", "C", "D", "E"}) f.MakeFile(QString::fromLatin1(name));
  f.ChooseDirectory();
  QTableView* view = f.List();
  auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
  };
  clickRow(1, Qt::NoModifier);
  clickRow(3, Qt::ControlModifier);
  // Takes the focus off the list, so that the later hasFocus check proves the button gave it back.
  f.Box("FindBox")->setFocus();
  f.Click("MoveUpButton");
  QCOMPARE(f.Column(0), QStringList({"B", "A", "D", "C", "E"}));
  QVERIFY(view->hasFocus());
  QList<int> selected;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) selected << index.row();
  // selectedRows promises no order, so the rows are sorted before they are compared.
  std::sort(selected.begin(), selected.end());
  QCOMPARE(selected, QList<int>({0, 2}));
  f.Click("MoveToBottomButton");
  QCOMPARE(f.Column(0), QStringList({"A", "C", "E", "B", "D"}));
  f.Click("RemoveSelectedButton");
  QCOMPARE(f.Column(0), QStringList({"A", "C", "E"}));
  f.Click("ClearButton");
  QCOMPARE(view->model()->rowCount(), 0);
}

// Two notices overlap here, and a pass with an invalid increment writes its own message in
// between. When both have ended the status box is empty, yet the execute button stays disabled:
// ending a notice affects the text, not the verdict of the pass.
void MainWindowTest::noticesNestAndSurviveClosing() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();
  f.Click("SequenceModeRadio");
  // Inside the first notice: a second notice, and a pass that writes a message.
  f.Click("IncludeHiddenCheck");
  f.Click("RenameStyleRadio");
  f.Type("IncrementBox", QStringLiteral("0"));
  QCOMPARE(f.window.Notice().Waiting(), 2);
  QTRY_COMPARE_WITH_TIMEOUT(f.window.Notice().Waiting(), 0, 60000);
  QVERIFY(f.Box("StatusBox")->text().isEmpty());
  QVERIFY(!f.Button("ExecuteButton")->isEnabled());  // the pass's state stays
  QCOMPARE(f.window.Notice().Waiting(), 0);

  // Closing the window during a notice ends it at once.
  f.Click("RenameStyleRadio");
  QCOMPARE(f.window.Notice().Waiting(), 1);
  f.window.close();
  QCOMPARE(f.window.Notice().Waiting(), 0);
  QVERIFY(!f.window.isVisible());
}

void MainWindowTest::aboutBox() {
  WindowFixture f;
  f.Click("AboutButton");
  QCOMPARE(f.desktop.messageBoxes.size(), 1u);
  QCOMPARE(f.desktop.messageBoxes[0].flags, tolvane::kMessageOk);
  QCOMPARE(tolvane::ToQString(f.desktop.messageBoxes[0].title), QStringLiteral("关于"));
  QCOMPARE(
      tolvane::ToQString(f.desktop.messageBoxes[0].text),
      QStringLiteral(
          "感谢使用Tolvane\r\n技术有限，可能会出现某些问题\r\n欢迎提出宝贵的意见或建议，谢谢！"));
}

void MainWindowTest::modelInvariants() {
  // The model over a session of its own, listing a folder of a and b.
  WindowFixture f;
  f.MakeFile(QStringLiteral("a"));
  f.MakeFile(QStringLiteral("b"));
  // The session needs a clock, but this test renames nothing, so a default time will do.
  tolvane::RenameSession session(*f.fileSystem, [] { return tolvane::DateTime{}; });
  tolvane::RenameTableModel model(session);
  // Attached before the first change, so that it follows every signal and reports a row count or
  // index that does not fit them.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  // The model reads its rows from the session, so every replacement of them has to lie between the
  // Begin and End calls. Changing the session outside the pair would leave views with rows that
  // are no longer there.
  model.BeginRowsReplaced();
  QVERIFY(session.Choose(tolvane::FromQString(f.files.path()), true, false));
  model.EndRowsReplaced();
  tolvane::ReplaceSettings settings;
  settings.modeChecked = true;
  settings.find = "b";
  settings.replaceWith = "c";
  static_cast<void>(session.ApplyRule(settings, tolvane::ReplaceTrigger::FindBox));
  // The session does not tell the model about new proposals; whoever applies a rule has to
  // announce the column.
  model.ColumnChanged(tolvane::Column::New);
  QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("c"));
  QCOMPARE(model.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
           Qt::AlignRight | Qt::AlignVCenter);
  QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
  model.BeginRowsReplaced();
  session.Clear();
  model.EndRowsReplaced();
  QCOMPARE(model.rowCount(), 0);
}

// A keystroke rewrites every NewName: the list hears of it once, for the
// whole column and every role that can change (names, marks, tooltips),
// and never as a reset or a new layout, which would cost the view far more.
void MainWindowTest::aKeystrokeTellsTheListOnce() {
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.MakeFile(QStringLiteral("xb.txt"));
  f.MakeFolder(QStringLiteral("xxb.txt"));  // not listed: xb.txt cannot free its name
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Type("InsertTextBox", QStringLiteral("x"));
  QAbstractItemModel* model = f.List()->model();
  // The folder's names are read off the window's thread; once they are in,
  // nothing but the keystroke tells the list anything.
  QTRY_COMPARE(model->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("目标已存在"));
  // The spies start after the wait, so the forecast's own update is not counted.
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(model, &QAbstractItemModel::modelReset);
  QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
  QTest::keyClick(f.Box("InsertTextBox"), Qt::Key_Y);
  QCOMPARE(f.Column(1), QStringList({"xya.txt", "xyb.txt", "xyxb.txt"}));
  // One signal spans rows 0 to 2 of the new-name column. Signalling row by row would give three
  // here, and thousands in a large folder for each key pressed.
  QCOMPARE(changed.size(), 1);
  QCOMPARE(changed[0][0].toModelIndex(), model->index(0, 1));
  QCOMPARE(changed[0][1].toModelIndex(), model->index(2, 1));
  // Qt reads an empty role list as "all roles changed", but this check would reject it: the roles
  // must be named.
  const auto roles = changed[0][2].value<QList<int>>();
  for (const int role : {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole}) {
    QVERIFY(roles.contains(role));
  }
  QCOMPARE(reset.size(), 0);
  QCOMPARE(layout.size(), 0);
}

// Supplies main with a QApplication and runs the class. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
