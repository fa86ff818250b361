// The controls of the window: places, captions and first states.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <limits>

#include "ui/app_icon.h"
#include "ui/box_input.h"
#include "ui/caption_label.h"
#include "ui/cell_tooltip.h"
#include "ui/main_window.h"
#include "ui/new_name_delegate.h"
#include "ui/promo_link.h"
#include "ui/rename_list_view.h"
#include "ui/rename_table_model.h"
#include "ui/rule_group_box.h"
#include "ui/timed_notice.h"

namespace tolvane {
namespace {

// Captions written with CR LF line breaks show with LF alone.
QString Caption(const char16_t* text) {
  // fromUtf16 is given no length, so text must end in a zero unit. Only the pair CR LF is
  // replaced; a lone CR would stay.
  QString caption = QString::fromUtf16(text);
  caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return caption;
}

// The parent owns the new widget and deletes it, so the pointers kept from here must not be
// deleted by hand. Places are relative to the parent: a box at (8, 41) in a group at (5, 321) lies
// at (13, 362) in the window.
template <typename Widget>
Widget* Place(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

// Captions that belong to several controls share one label, held apart by line breaks or spaces.
// Such a label overlaps controls of the same parent, so it is built before them: a later sibling
// is stacked above an earlier one.
QLabel* PlaceLabel(QWidget* parent, const char* name, QRect place, const char16_t* text) {
  auto* label =
      Place<CaptionLabel>(parent, name, place.x(), place.y(), place.width(), place.height());
  label->setText(Caption(text));
  // Plain text keeps Qt from guessing whether a caption is rich text and reading its characters as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The box starts with text centred and may be given other alignment afterwards. The length limit
// is lifted before setText, which would otherwise cut a longer start text.
QLineEdit* PlaceBox(QWidget* parent, const char* name, QRect place, const QString& text = {}) {
  auto* box = Place<QLineEdit>(parent, name, place.x(), place.y(), place.width(), place.height());
  // No length limit (Qt's default stops at 32,767), and a U+0000 ends the text.
  box->setMaxLength(std::numeric_limits<int>::max());
  box->setValidator(new ZeroEndsText(box));
  box->setText(text);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// Gives a box its two number helpers. The bounds passed to BoxInput and the range passed to
// UpDownArrows are separate, so one can be changed without the other; nullopt passes no bound on
// that side.
void Numeric(QLineEdit* box, const QString& accepted, bool writeBack,
             std::optional<std::int64_t> minimum, std::optional<std::int64_t> maximum,
             std::int64_t arrowMinimum, std::int64_t arrowMaximum) {
  new BoxInput(box, {accepted, writeBack, minimum, maximum});
  new UpDownArrows(box, arrowMinimum, arrowMaximum);
}

const QString kDigitsAndMinus = QStringLiteral("0123456789-");

}  // namespace

// TopLabel runs from x = 8 to 432 and so lies beneath the controls built after it. The spaces in
// its text put each caption in the gap before its control, so moving a control means adjusting the
// spaces too.
void MainWindow::BuildTopBar() {
  topLabel_ = PlaceLabel(this, "TopLabel", {8, 8, 424, 16},
                         u"目录：                                    过滤：           类型：");
  directoryBox_ = PlaceBox(this, "DirectoryBox", {42, 5, 184, 20});
  directoryBox_->setReadOnly(true);
  // Replaces the centring from PlaceBox, so a path is read from its left edge.
  directoryBox_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Text and background together, so a dark palette cannot make it light on grey.
  QPalette grey = directoryBox_->palette();
  // setColor without a colour group sets the active, inactive and disabled groups alike, so the
  // box looks the same when the window loses focus.
  grey.setColor(QPalette::Base, QColor(215, 215, 215));
  grey.setColor(QPalette::Text, Qt::black);
  // The palette above is a copy; the box changes only when it is set back.
  directoryBox_->setPalette(grey);
  browseButton_ = Place<QPushButton>(this, "BrowseButton", 226, 5, 27, 20);
  browseButton_->setText(QStringLiteral("..."));
  filterCombo_ = Place<QComboBox>(this, "FilterCombo", 293, 5, 64, 20);
  filterCombo_->setEditable(false);
  // The filter starts disabled, and no entries are added here.
  filterCombo_->setEnabled(false);
  filesCheck_ = Place<QCheckBox>(this, "FilesCheck", 400, 7, 44, 16);
  filesCheck_->setText(QStringLiteral("文件"));
  // Set explicitly because a check box starts unchecked, as the two after it do: at first files
  // are ticked, folders and hidden entries are not.
  filesCheck_->setChecked(true);
  foldersCheck_ = Place<QCheckBox>(this, "FoldersCheck", 446, 7, 56, 16);
  foldersCheck_->setText(QStringLiteral("文件夹"));
  includeHiddenCheck_ = Place<QCheckBox>(this, "IncludeHiddenCheck", 506, 7, 56, 16);
  includeHiddenCheck_->setText(QStringLiteral("含隐藏"));
}

void MainWindow::BuildListAndButtons() {
  listView_ = Place<RenameListView>(this, "RenameList", 2, 28, 504, 288);
  model_ = std::make_unique<RenameTableModel>(session_);
  // A view does not own its model, so model_ keeps it alive. The model has to be set before the
  // columns are sized below: until then the header has no sections, and resizeSection would do
  // nothing.
  listView_->setModel(model_.get());
  listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView_->setSortingEnabled(false);
  listView_->setShowGrid(true);
  listView_->setWordWrap(false);
  // Names of one folder often share a long start: keep the end and the
  // extension in sight, where they differ.
  listView_->setTextElideMode(Qt::ElideMiddle);
  // A view does not own its delegates either; having the view as parent is what deletes them.
  listView_->setItemDelegate(new MarkedCellDelegate(listView_));
  // A column's delegate is used instead of the view's general one. NewNameDelegate derives from
  // MarkedCellDelegate, so this column keeps its marks on selected rows as well.
  listView_->setItemDelegateForColumn(ColumnIndex(Column::New), new NewNameDelegate(listView_));
  listView_->verticalHeader()->hide();
  QFont listFont = listView_->font();
  // A size in pixels, like the fixed places of the window, does not grow with the screen's DPI
  // setting as a point size would.
  listFont.setPixelSize(14);
  listFont.setWeight(QFont::Normal);
  listView_->setFont(listFont);
  // Every row the same height, so 100,000 rows never get measured one by one.
  listView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Measured from listFont after its size is set, so row height follows the font: a height of 19
  // gives rows of 23 pixels.
  listView_->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
  QHeaderView* header = listView_->horizontalHeader();
  header->setSectionsMovable(false);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  // The three widths add up to 480 of the view's 504 pixels, which leaves 24 for the frame and a
  // vertical scroll bar.
  header->resizeSection(ColumnIndex(Column::Original), 210);
  header->resizeSection(ColumnIndex(Column::New), 210);
  header->resizeSection(ColumnIndex(Column::Result), 60);
  header->setDefaultAlignment(Qt::AlignCenter);
  ApplyListColours();
  // Hands the model the test for text that fits its cell; data() uses it to choose which cells get
  // their whole text as a tooltip.
  model_->ShowCutTextAsTooltip(MakeCellTextFits(listView_));

  // button points to the member itself, so the loop can store each new widget there.
  struct ButtonPlace {
    QPushButton** button;
    const char* name;
    const char16_t* caption;
    int y;
  };
  // Each y is 32 more than the one before, equal to the height, so the nine buttons touch. They
  // run from 28 to 284 + 32 = 316, the same top and bottom as the list (28 + 288). A tenth button
  // would need new places.
  const ButtonPlace buttons[] = {
      {&moveToTopButton_, "MoveToTopButton", u"移到顶部", 28},
      {&moveToBottomButton_, "MoveToBottomButton", u"移到尾部", 60},
      {&moveUpButton_, "MoveUpButton", u"上移一行", 92},
      {&moveDownButton_, "MoveDownButton", u"下移一行", 124},
      {&removeSelectedButton_, "RemoveSelectedButton", u"删除选中", 156},
      {&clearButton_, "ClearButton", u"清　空", 188},
      {&aboutButton_, "AboutButton", u"关　于", 220},
      {&viewRecordsButton_, "ViewRecordsButton", u"查看记录", 252},
      {&refreshButton_, "RefreshButton", u"刷　新", 284},
  };
  for (const ButtonPlace& place : buttons) {
    *place.button = Place<QPushButton>(this, place.name, 508, place.y, 57, 32);
    (*place.button)->setText(QString::fromUtf16(place.caption));
  }
  refreshButton_->setDefault(true);
}

// The group boxes have to exist before this runs: raise() lifts a radio above the siblings present
// at that moment, and a group box created later would be stacked over it.
void MainWindow::BuildModeRadios() {
  struct RadioPlace {
    QRadioButton** radio;
    const char* name;
    const char16_t* caption;
    int x;
    int width;
  };
  // The radios are children of the window, so x counts from its edge: 52 is 47 pixels into the
  // group that starts at 5. Moving a group means moving its radio as well.
  const RadioPlace radios[] = {
      {&replaceModeRadio_, "ReplaceModeRadio", u"替换", 52, 44},
      {&insertModeRadio_, "InsertModeRadio", u"插入", 186, 44},
      {&deleteModeRadio_, "DeleteModeRadio", u"删除", 321, 44},
      {&sequenceModeRadio_, "SequenceModeRadio", u"序号模式", 457, 68},
  };
  for (const RadioPlace& place : radios) {
    *place.radio = Place<QRadioButton>(this, place.name, place.x, 321, place.width, 13);
    (*place.radio)->setText(QString::fromUtf16(place.caption));
    (*place.radio)->setEnabled(false);
    // Each radio sits on its group's caption, which the group leaves
    // undrawn, as it leaves the frame line beneath the radio (RuleGroupBox).
    (*place.radio)->raise();
  }
  // A disabled radio can still be checked from code, so a mode is chosen from the start although
  // none can be clicked yet.
  replaceModeRadio_->setChecked(true);
  // Explicit groups: Qt's automatic exclusivity would also reach into the
  // sequence group's own radios, which are grandchildren of the window.
  auto* modes = new QButtonGroup(this);
  // A QButtonGroup is exclusive by default, so checking one radio clears the other three. It only
  // tracks its buttons; they still belong to the window.
  for (QRadioButton* radio :
       {replaceModeRadio_, insertModeRadio_, deleteModeRadio_, sequenceModeRadio_})
    modes->addButton(radio);
}

void MainWindow::BuildReplaceGroup() {
  replaceGroup_ = Place<RuleGroupBox>(this, "ReplaceGroup", 5, 321, 128, 180);
  // The leading spaces of the title leave room for the mode's radio, which stands over it.
  replaceGroup_->setTitle(QStringLiteral("　 代替"));
  // Four line breaks carry the second caption down to its own box. The label covers y = 21 to 85
  // and FindBox begins at 41, so the label must stay the one built first.
  PlaceLabel(replaceGroup_, "ReplaceLabel", {8, 21, 100, 64},
             u"把(原名中的字符)\r\n\r\n\r\n\r\n换成(新字符)\r\n");
  findBox_ = PlaceBox(replaceGroup_, "FindBox", {8, 41, 112, 20});
  replaceWithBox_ = PlaceBox(replaceGroup_, "ReplaceWithBox", {8, 88, 112, 20});
  ignoreCaseCheck_ = Place<QCheckBox>(replaceGroup_, "IgnoreCaseCheck", 16, 124, 80, 16);
  ignoreCaseCheck_->setText(QStringLiteral("忽略大小写"));
  // Case is ignored at first, while changing the extension is left unchecked.
  ignoreCaseCheck_->setChecked(true);
  changeExtensionCheck_ = Place<QCheckBox>(replaceGroup_, "ChangeExtensionCheck", 16, 152, 80, 16);
  changeExtensionCheck_->setText(QStringLiteral("修改扩展名"));
}

void MainWindow::BuildInsertGroup() {
  insertGroup_ = Place<RuleGroupBox>(this, "InsertGroup", 141, 321, 128, 180);
  insertGroup_->setTitle(QStringLiteral("　 插入"));
  PlaceLabel(insertGroup_, "InsertLabel", {8, 24, 100, 64}, u"插入字符\r\n\r\n\r\n\r\n位置\r\n");
  insertTextBox_ = PlaceBox(insertGroup_, "InsertTextBox", {8, 41, 112, 20});
  insertPositionBox_ =
      PlaceBox(insertGroup_, "InsertPositionBox", {8, 88, 95, 20}, QStringLiteral("0"));
  // BoxInput gets -32768 to 32767 but the arrows only 0 to 247. The start text, 0, lies within
  // both.
  Numeric(insertPositionBox_, kDigitsAndMinus, true, -32768, 32767, 0, 247);
  appendCheck_ = Place<QCheckBox>(insertGroup_, "AppendCheck", 16, 128, 48, 16);
  appendCheck_->setText(QStringLiteral("追加"));
}

void MainWindow::BuildDeleteGroup() {
  deleteGroup_ = Place<RuleGroupBox>(this, "DeleteGroup", 277, 321, 128, 180);
  deleteGroup_->setTitle(QStringLiteral("　 删除"));
  PlaceLabel(deleteGroup_, "DeleteLabel", {8, 24, 100, 64},
             u"删除字数\r\n\r\n\r\n\r\n删除位置\r\n");
  deleteCountBox_ = PlaceBox(deleteGroup_, "DeleteCountBox", {8, 41, 95, 20}, QStringLiteral("1"));
  // The arrows' range begins at 1, the value the box starts with, though the bounds given to
  // BoxInput also admit 0 and negative numbers. The position box below follows the same pattern.
  Numeric(deleteCountBox_, kDigitsAndMinus, true, -32768, 32767, 1, 246);
  deletePositionBox_ =
      PlaceBox(deleteGroup_, "DeletePositionBox", {8, 88, 95, 20}, QStringLiteral("1"));
  Numeric(deletePositionBox_, kDigitsAndMinus, true, -32768, 32767, 1, 246);
  fromEndCheck_ = Place<QCheckBox>(deleteGroup_, "FromEndCheck", 16, 128, 59, 16);
  fromEndCheck_->setText(QStringLiteral("从尾部"));
}

void MainWindow::BuildSequenceGroup() {
  sequenceGroup_ = Place<RuleGroupBox>(this, "SequenceGroup", 413, 321, 150, 180);
  sequenceGroup_->setTitle(QStringLiteral("   序号模式"));
  PlaceLabel(sequenceGroup_, "SequenceLabel", {8, 24, 48, 48}, u"编号头：\r\n\r\n增量：");
  startNumberBox_ =
      PlaceBox(sequenceGroup_, "StartNumberBox", {54, 22, 70, 20}, QStringLiteral("0"));
  // Unlike the other number boxes, this one accepts a point, passes false for writeBack and has no
  // bounds, so code reading it cannot assume a whole number of limited size.
  Numeric(startNumberBox_, QStringLiteral("0123456789-."), false, std::nullopt, std::nullopt, 0,
          10000);
  incrementBox_ = PlaceBox(sequenceGroup_, "IncrementBox", {54, 50, 70, 20}, QStringLiteral("1"));
  // Whole numbers with no bounds given, negative ones included; only the arrows are held to 1 to
  // 10000.
  Numeric(incrementBox_, kDigitsAndMinus, true, std::nullopt, std::nullopt, 1, 10000);
  originalAsPrefixRadio_ =
      Place<QRadioButton>(sequenceGroup_, "OriginalAsPrefixRadio", 22, 76, 92, 16);
  originalAsPrefixRadio_->setText(QStringLiteral("原名作为前缀"));
  originalAsPrefixRadio_->setChecked(true);
  originalAsSuffixRadio_ =
      Place<QRadioButton>(sequenceGroup_, "OriginalAsSuffixRadio", 22, 92, 92, 16);
  originalAsSuffixRadio_->setText(QStringLiteral("原名作为后缀"));
  renameStyleRadio_ = Place<QRadioButton>(sequenceGroup_, "RenameStyleRadio", 22, 111, 72, 16);
  renameStyleRadio_->setText(QStringLiteral("重新命名"));
  // These three exclude one another apart from the four modes, so choosing a style never changes
  // the mode. The button group belongs to the sequence group and is deleted with it.
  auto* styles = new QButtonGroup(sequenceGroup_);
  for (QRadioButton* radio : {originalAsPrefixRadio_, originalAsSuffixRadio_, renameStyleRadio_})
    styles->addButton(radio);
  // Kept in a member, unlike the group's other label, because it is hidden together with the two
  // boxes beside it.
  affixLabel_ =
      PlaceLabel(sequenceGroup_, "AffixLabel", {11, 136, 40, 48}, u"前缀：\r\n\r\n后缀：");
  prefixBox_ = PlaceBox(sequenceGroup_, "PrefixBox", {54, 132, 85, 20});
  suffixBox_ = PlaceBox(sequenceGroup_, "SuffixBox", {54, 155, 85, 20});
  // A widget hidden explicitly stays hidden when its parent is shown, so these three appear only
  // once something shows them by name.
  affixLabel_->hide();
  prefixBox_->hide();
  suffixBox_->hide();
}

// The three controls share the row edge to edge: 0 to 166, 166 to 478 and 478 to 568. Changing one
// width means moving its neighbour.
void MainWindow::BuildBottomBar() {
  promoLink_ = new PromoLink(this);
  promoLink_->setObjectName(QStringLiteral("PromoLink"));
  promoLink_->setGeometry(0, 506, 166, 24);
  promoLink_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  promoLink_->setLineWidth(1);
  // Only the caption is set. With no target the label starts in its plain form, and a click emits
  // nothing.
  promoLink_->setText(QStringLiteral("Tolvane 批量改名"));

  statusBox_ = PlaceBox(this, "StatusBox", {166, 506, 312, 24}, QStringLiteral("请先选择目录"));
  statusBox_->setReadOnly(true);

  executeButton_ = Place<QPushButton>(this, "ExecuteButton", 478, 506, 90, 24);
  executeButton_->setText(QStringLiteral("批量替换"));
  executeButton_->setDefault(true);
  // The reason given is the text StatusBox starts with; a change to one should be made to both.
  BlockExecute(QStringLiteral("请先选择目录"));
  QFont bold = executeButton_->font();
  bold.setPixelSize(14);
  bold.setWeight(QFont::Bold);
  executeButton_->setFont(bold);
  ApplyControlColours();
}

}  // namespace tolvane
