// The window under the Fusion style with a light and a dark palette: every
// colour the window fixes comes with its partner, and every text stands out
// from the ground it is drawn on.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <cmath>
#include <cstdlib>

#include "ui/promo_link.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

// The dark palette of a typical desktop's dark theme.
QPalette DarkPalette() {
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(230, 230, 230);
  QPalette palette;
  for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
    palette.setColor(role, window);
  for (const auto role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
    palette.setColor(role, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::Link, QColor(42, 130, 218));
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

// WCAG's contrast ratio: 1 for equal colours, 21 for black on white.
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double channel) {
      return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double x = luminance(a);
  const double y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct Pair {
  QPalette::ColorRole text;
  QPalette::ColorRole ground;
};

// The roles a control draws its text and its ground with.
Pair PairOf(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget))
    return {QPalette::Text, QPalette::Base};
  if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
      qobject_cast<const QHeaderView*>(widget))
    return {QPalette::ButtonText, QPalette::Button};
  return {QPalette::WindowText, QPalette::Window};
}

}  // namespace

class WindowColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyTextStandsOut_data();
  void everyTextStandsOut();
  void listFollowsAThemeChange();
  void marksStandOutFromTheList_data();
  void marksStandOutFromTheList();
  void selectedRowsKeepTheirMarks_data();
  void selectedRowsKeepTheirMarks();
  void modeRadiosHideTheGroupCaptions_data();
  void modeRadiosHideTheGroupCaptions();
  void cleanupTestCase();
};

void WindowColoursTest::initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

void WindowColoursTest::cleanupTestCase() {
  QApplication::setPalette(QApplication::style()->standardPalette());
}

void WindowColoursTest::everyTextStandsOut_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light") << QApplication::style()->standardPalette();  // Fusion, from initTestCase
  QTest::newRow("dark") << DarkPalette();
}

void WindowColoursTest::everyTextStandsOut() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.ChooseDirectory();
  f.List()->selectAll();
  f.Box("FindBox")->setFocus();

  const QList<QWidget*> widgets = f.window.findChildren<QWidget*>();
  QVERIFY(widgets.size() > 50);
  for (const QWidget* widget : widgets) {
    const QByteArray name = widget->objectName().isEmpty()
                                ? QByteArray(widget->metaObject()->className())
                                : widget->objectName().toLatin1();
    const QPalette colours = widget->palette();
    // A colour the window fixes comes with its partner: never a fixed text
    // on the desktop's ground, or the other way round.
    for (const Pair pair :
         {Pair{QPalette::Text, QPalette::Base}, Pair{QPalette::WindowText, QPalette::Window},
          Pair{QPalette::ButtonText, QPalette::Button},
          Pair{QPalette::HighlightedText, QPalette::Highlight}})
      for (const auto group : {QPalette::Active, QPalette::Inactive})
        QVERIFY2(colours.isBrushSet(group, pair.text) == colours.isBrushSet(group, pair.ground),
                 name.constData());
    const Pair pair = PairOf(widget);
    const double contrast = Contrast(colours.color(QPalette::Active, pair.text),
                                     colours.color(QPalette::Active, pair.ground));
    // 3:1 is the least any text here may have: the given red on white
    // reaches 4:1, while light on grey or dark blue on near-black stays
    // below 1.5:1.
    QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(name).arg(contrast)));
  }

  // The fixed ones, by name: DirectoryBox dark on grey, StatusBox red on
  // white, the link plain until it has a target, then blue on white.
  QCOMPARE(f.Box("DirectoryBox")->palette().color(QPalette::Text), QColor(Qt::black));
  QCOMPARE(f.Box("DirectoryBox")->palette().color(QPalette::Base), QColor(215, 215, 215));
  // StatusBox is red on white on a light desktop; on a dark one it takes the
  // desktop's ground, with a red lightened until it reads there.
  const bool dark =
      palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
  const QPalette status = f.Box("StatusBox")->palette();
  if (dark) {
    QCOMPARE(status.color(QPalette::Base), palette.color(QPalette::Base));
    const QColor red = status.color(QPalette::Text);
    QVERIFY(red.red() == 255 && red.green() == red.blue() && red.green() < 160);
    QVERIFY(Contrast(red, status.color(QPalette::Base)) >= 4.5);
  } else {
    QCOMPARE(status.color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(status.color(QPalette::Base), QColor(Qt::white));
  }
  auto* link = f.Find<tolvane::PromoLink>("PromoLink");
  QVERIFY(!link->autoFillBackground());
  QVERIFY(!link->palette().isBrushSet(QPalette::Active, QPalette::WindowText));
  QVERIFY(!link->font().underline());
  QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
  link->SetTarget("https://example.invalid/");
  QVERIFY(link->autoFillBackground());
  QCOMPARE(link->palette().color(QPalette::Window), QColor(Qt::white));
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 204));
  QVERIFY(link->font().underline());
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

  // The list follows the palette; its selection hides without the focus.
  const QPalette list = f.List()->palette();
  QCOMPARE(list.color(QPalette::Base), palette.color(QPalette::Base));
  QCOMPARE(list.color(QPalette::Inactive, QPalette::Highlight),
           list.color(QPalette::Inactive, QPalette::Base));
  QCOMPARE(list.color(QPalette::Inactive, QPalette::HighlightedText),
           list.color(QPalette::Inactive, QPalette::Text));
  QVERIFY(Contrast(list.color(QPalette::Active, QPalette::HighlightedText),
                   list.color(QPalette::Active, QPalette::Highlight)) >= 3.0);
}

void WindowColoursTest::listFollowsAThemeChange() {
  QApplication::setPalette(QApplication::style()->standardPalette());
  WindowFixture f;
  QApplication::setPalette(DarkPalette());  // the desktop switches while the window is open
  QCoreApplication::processEvents();
  const QPalette list = f.List()->palette();
  QCOMPARE(list.color(QPalette::Base), DarkPalette().color(QPalette::Base));
  QCOMPARE(list.color(QPalette::Inactive, QPalette::Highlight),
           DarkPalette().color(QPalette::Inactive, QPalette::Base));
  QCOMPARE(list.color(QPalette::Inactive, QPalette::HighlightedText),
           DarkPalette().color(QPalette::Inactive, QPalette::Text));
  // StatusBox goes dark with it, and back.
  QCOMPARE(f.Box("StatusBox")->palette().color(QPalette::Base),
           DarkPalette().color(QPalette::Base));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QCoreApplication::processEvents();
  QCOMPARE(f.Box("StatusBox")->palette().color(QPalette::Base), QColor(Qt::white));
}

void WindowColoursTest::marksStandOutFromTheList_data() { everyTextStandsOut_data(); }

// Every colour the list sets on a cell, failure, done and success, reaches
// 4.5:1 against the list's ground.
void WindowColoursTest::marksStandOutFromTheList() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.MakeFile(QStringLiteral("b_x.txt"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_x"));
  f.Click("ExecuteButton");  // a.txt done, b.txt failed, b_x.txt done
  const QColor ground = f.List()->palette().color(QPalette::Active, QPalette::Base);
  QAbstractItemModel* model = f.List()->model();
  int marked = 0;
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column) {
      const QVariant colour = model->index(row, column).data(Qt::ForegroundRole);
      if (!colour.isValid()) continue;
      ++marked;
      const double contrast = Contrast(colour.value<QColor>(), ground);
      QVERIFY2(
          contrast >= 4.5,
          qPrintable(QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(contrast)));
    }
  QVERIFY(marked >= 5);  // every Result, the NewNames done or failing
}

void WindowColoursTest::selectedRowsKeepTheirMarks_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("listFocused");
  QTest::newRow("light, the list focused") << QApplication::style()->standardPalette() << true;
  QTest::newRow("light, an edit box focused") << QApplication::style()->standardPalette() << false;
  QTest::newRow("dark, the list focused") << DarkPalette() << true;
  QTest::newRow("dark, an edit box focused") << DarkPalette() << false;
}

// Every row selected, with the focus in the list or elsewhere: each marked
// cell is still drawn in its mark, which reads on the selection's ground.
void WindowColoursTest::selectedRowsKeepTheirMarks() {
  QFETCH(QPalette, palette);
  QFETCH(bool, listFocused);
  QApplication::setPalette(palette);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.MakeFile(QStringLiteral("b.txt"));
  f.MakeFolder(QStringLiteral("b_x.txt"));
  f.ChooseDirectory();
  f.Click("InsertModeRadio");
  f.Click("AppendCheck");
  f.Type("InsertTextBox", QStringLiteral("_x"));
  f.Click("ExecuteButton");     // a.txt renamed, b.txt failed
  f.Click("ReplaceModeRadio");  // a.txt's row committed; no row has a new name now
  f.Type("FindBox", QStringLiteral("b"));
  f.Type("ReplaceWithBox", QStringLiteral("b"));  // b.txt to itself; a_x.txt unnamed
  f.Click("ExecuteButton");
  QCOMPARE(f.Column(2), QStringList({QStringLiteral("失败"), QStringLiteral("成功")}));
  QTableView* view = f.List();
  view->selectAll();
  if (listFocused) {
    view->setFocus();
  } else {
    f.Box("FindBox")->setFocus();
  }
  QTRY_COMPARE(view->hasFocus(), listFocused);
  const QImage list = view->viewport()->grab().toImage();
  const QPalette colours = view->palette();
  const QColor selection = colours.color(QPalette::Active, QPalette::Highlight);
  QAbstractItemModel* model = view->model();
  // Cells whose mark is drawn: both Results, and the placeholder of the
  // row without a new name.
  const struct {
    int row;
    int column;
  } marked[] = {{0, 2}, {1, 2}, {0, 1}};
  for (const auto& cell : marked) {
    const QModelIndex index = model->index(cell.row, cell.column);
    const QColor mark = index.data(Qt::ForegroundRole).value<QColor>();
    QVERIFY(mark.isValid());
    if (listFocused) QVERIFY(Contrast(mark, selection) >= 4.5);
    const QRect area = view->visualRect(index).adjusted(1, 1, -1, -1);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor pixel = list.pixelColor(x, y);
        const int distance = std::abs(pixel.red() - mark.red()) +
                             std::abs(pixel.green() - mark.green()) +
                             std::abs(pixel.blue() - mark.blue());
        inked += distance <= 24 ? 1 : 0;
      }
    QVERIFY2(inked >= 10, qPrintable(QStringLiteral("row %1 column %2: %3 pixels")
                                         .arg(cell.row)
                                         .arg(cell.column)
                                         .arg(inked)));
  }
}

void WindowColoursTest::modeRadiosHideTheGroupCaptions_data() { everyTextStandsOut_data(); }

void WindowColoursTest::modeRadiosHideTheGroupCaptions() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();  // the radios are enabled, their captions dark
  const QImage window = f.window.grab().toImage();
  const QColor ground = palette.color(QPalette::Window);
  const struct {
    const char* group;
    const char* radio;
  } modes[] = {{"ReplaceGroup", "ReplaceModeRadio"},
               {"InsertGroup", "InsertModeRadio"},
               {"DeleteGroup", "DeleteModeRadio"},
               {"SequenceGroup", "SequenceModeRadio"}};
  for (const auto& mode : modes) {
    auto* box = f.Find<QGroupBox>(mode.group);
    const QRect radio = f.Find<QRadioButton>(mode.radio)->geometry();
    // Where the style puts the caption, beside the radio: only the ground
    // and the frame's faint line may show there, no stroke of text.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption =
        box->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
            .translated(box->pos());
    QVERIFY(caption.width() > 20);
    int strokes = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
      for (int x = caption.left(); x <= caption.right(); ++x)
        if (!radio.contains(x, y) && Contrast(window.pixelColor(x, y), ground) > 2.5) ++strokes;
    QVERIFY2(strokes == 0, qPrintable(QStringLiteral("%1: %2").arg(mode.group).arg(strokes)));
    // The radio's own caption is there to read.
    const QImage alone = f.Find<QRadioButton>(mode.radio)->grab().toImage();
    int radioStrokes = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x)
        radioStrokes += Contrast(alone.pixelColor(x, y), ground) > 2.5 ? 1 : 0;
    QVERIFY(radioStrokes > 20);
  }
  // No ground of their own, and rings that show unchecked: Fusion draws a
  // ring in a darker shade of the window's ground around the list's ground,
  // the check inside in the text colour.
  for (const QAbstractButton* button : f.window.findChildren<QAbstractButton*>()) {
    if (!button->isCheckable() || button->inherits("QPushButton")) continue;
    QVERIFY2(!button->autoFillBackground(), qPrintable(button->objectName()));
    const QPalette colours = button->palette();
    const QColor fill = colours.color(QPalette::Base);
    QVERIFY2(Contrast(colours.color(QPalette::Window).darker(150), fill) >= 1.5,
             qPrintable(button->objectName()));
    QVERIFY2(Contrast(colours.color(QPalette::Text), fill) >= 3.0,
             qPrintable(button->objectName()));
  }
}

QTEST_MAIN(WindowColoursTest)
#include "window_colours_test.moc"
