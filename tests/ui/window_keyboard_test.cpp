// The window from the keyboard alone: the tab order, keys on the list,
// Enter on a button, the focus frame, and where the focus goes after a move.
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>

#include "ui/focus_frame_style.h"
#include "window_fixture.h"

using tolvane::testing::WindowFixture;

namespace {

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QString();
}

QList<int> SelectedRows(QTableView* view) {
  QList<int> rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Pixels of colour on the rectangle kInset pixels inside the button's edge.
int PixelsOnFocusFrame(const QImage& image, QColor colour) {
  const int inset = tolvane::FocusFrameStyle::kInset;
  const QRect frame = image.rect().adjusted(inset, inset, -inset - 1, -inset - 1);
  int count = 0;
  for (int x = frame.left(); x <= frame.right(); ++x)
    for (int y : {frame.top(), frame.bottom()}) count += image.pixelColor(x, y) == colour ? 1 : 0;
  return count;
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void tabGoesTopLeftToBottomRight();
  void onlyTheCheckedModeRadioIsATabStop_data();
  void onlyTheCheckedModeRadioIsATabStop();
  void emptyListShowsItsFocus();
  void upAndDownStepTheNumericBoxes_data();
  void upAndDownStepTheNumericBoxes();
  void deleteKeysRemoveTheSelectedRows_data();
  void deleteKeysRemoveTheSelectedRows();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void focusFrameIsNotTheDefaultFrame();
  void movedRowsStayInViewWithTheCurrentRow_data();
  void movedRowsStayInViewWithTheCurrentRow();
};

void WindowKeyboardTest::tabGoesTopLeftToBottomRight() {
  WindowFixture f;
  for (int i = 0; i < 5; ++i) f.MakeFile(QStringLiteral("f%1.txt").arg(i));
  f.ChooseDirectory();
  f.Click("RenameStyleRadio");  // shows PrefixBox and SuffixBox
  f.Box("DirectoryBox")->setFocus(Qt::TabFocusReason);
  QStringList order{FocusName()};
  for (int i = 0; i < 60; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (FocusName() == order.first()) break;
    order << FocusName();
  }
  // The list is left with one press, though it has rows and a current cell.
  // Of each group of radios only the checked one is a stop, as usual; the
  // arrow keys move within the group.
  QCOMPARE(order, QStringList({"DirectoryBox",   "BrowseButton",      "FilterCombo",
                               "FilesCheck",     "FoldersCheck",      "IncludeHiddenCheck",
                               "RenameList",     "MoveToTopButton",   "MoveToBottomButton",
                               "MoveUpButton",   "MoveDownButton",    "RemoveSelectedButton",
                               "ClearButton",    "AboutButton",       "ViewRecordsButton",
                               "RefreshButton",  "ReplaceModeRadio",  "FindBox",
                               "ReplaceWithBox", "IgnoreCaseCheck",   "ChangeExtensionCheck",
                               "InsertTextBox",  "InsertPositionBox", "AppendCheck",
                               "DeleteCountBox", "DeletePositionBox", "FromEndCheck",
                               "StartNumberBox", "IncrementBox",      "RenameStyleRadio",
                               "PrefixBox",      "SuffixBox",         "ExecuteButton"}));
  QVERIFY(f.List()->currentIndex().isValid());
  // StatusBox answers no key and is no stop, but a click still selects its text.
  QTest::mouseClick(f.Box("StatusBox"), Qt::LeftButton);
  QCOMPARE(FocusName(), QStringLiteral("StatusBox"));
}

void WindowKeyboardTest::onlyTheCheckedModeRadioIsATabStop_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<QString>("checked");
  QTest::newRow("a press dragged off") << "drag"
                                       << "ReplaceModeRadio";
  QTest::newRow("a click") << "click"
                           << "DeleteModeRadio";
  QTest::newRow("arrow keys") << "arrows"
                              << "DeleteModeRadio";
}

void WindowKeyboardTest::onlyTheCheckedModeRadioIsATabStop() {
  QFETCH(QString, way);
  QFETCH(QString, checked);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();
  QAbstractButton* insert = f.Button("InsertModeRadio");
  if (way == QLatin1String("drag")) {
    // Pressed, then let go off the radio: the focus stays, the check does not move.
    QTest::mousePress(insert, Qt::LeftButton);
    QTest::mouseRelease(f.List()->viewport(), Qt::LeftButton);
  } else if (way == QLatin1String("click")) {
    QTest::mouseClick(insert, Qt::LeftButton);
    QTest::mouseClick(f.Button("DeleteModeRadio"), Qt::LeftButton);
  } else {
    f.Button("ReplaceModeRadio")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  }
  QVERIFY(f.Button(checked.toLatin1().constData())->isChecked());
  f.Button("RefreshButton")->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int i = 0; i < 60 && FocusName() != QLatin1String("ExecuteButton"); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (FocusName().endsWith(QLatin1String("ModeRadio"))) stops << FocusName();
  }
  QCOMPARE(stops, QStringList{checked});
}

void WindowKeyboardTest::emptyListShowsItsFocus() {
  WindowFixture f;
  QWidget* viewport = f.List()->viewport();
  const QImage unfocused = viewport->grab().toImage();
  f.Button("IncludeHiddenCheck")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("RenameList"));
  QVERIFY(viewport->grab().toImage() != unfocused);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(viewport->grab().toImage(), unfocused);
}

void WindowKeyboardTest::upAndDownStepTheNumericBoxes_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("after");
  // The arrows' ranges, wrapping at either end.
  QTest::newRow("position up") << "InsertPositionBox" << int(Qt::Key_Up) << "1";
  QTest::newRow("position down wraps") << "InsertPositionBox" << int(Qt::Key_Down) << "247";
  QTest::newRow("count down wraps") << "DeleteCountBox" << int(Qt::Key_Down) << "246";
  QTest::newRow("delete position up") << "DeletePositionBox" << int(Qt::Key_Up) << "2";
  QTest::newRow("start number up") << "StartNumberBox" << int(Qt::Key_Up) << "1";
  QTest::newRow("increment down wraps") << "IncrementBox" << int(Qt::Key_Down) << "10000";
}

void WindowKeyboardTest::upAndDownStepTheNumericBoxes() {
  QFETCH(QString, box);
  QFETCH(int, key);
  QFETCH(QString, after);
  WindowFixture f;
  f.MakeFile(QStringLiteral("a.txt"));
  f.ChooseDirectory();
  QLineEdit* edit = f.Box(box.toLatin1().constData());
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key(key));
  QCOMPARE(edit->text(), after);
  // As the arrow does: the box keeps the focus, with the number selected.
  QVERIFY(edit->hasFocus());
  QCOMPARE(edit->selectedText(), after);
  // With a modifier the key is the box's own again.
  QTest::keyClick(edit, Qt::Key(key), Qt::ShiftModifier);
  QCOMPARE(edit->text(), after);
}

void WindowKeyboardTest::deleteKeysRemoveTheSelectedRows_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QStringList>("left");
  const QStringList removed{"A", "C", "E"};
  const QStringList kept{"A", "B", "C", "D", "E"};
  QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << removed;
  QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << removed;
  QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << removed;
  QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << kept;
  QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << kept;
}

void WindowKeyboardTest::deleteKeysRemoveTheSelectedRows() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QStringList, left);
  WindowFixture f;
  for (const char* name : {"A", "B", "C", "D", "E"}) f.MakeFile(QString::fromLatin1(name));
  f.ChooseDirectory();
  QTableView* view = f.List();
  view->setFocus(Qt::TabFocusReason);
  QTest::keyClick(view, Qt::Key_Down);  // B
  QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);  // and D
  QCOMPARE(SelectedRows(view), QList<int>({1, 3}));
  QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(f.Column(0), left);
  // With nothing selected the key does nothing, as the button does.
  view->clearSelection();
  QTest::keyClick(view, Qt::Key_Delete);
  QCOMPARE(f.Column(0), left);
}

void WindowKeyboardTest::enterPressesTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void WindowKeyboardTest::enterPressesTheFocusedButton() {
  QFETCH(int, key);
  WindowFixture f;
  f.MakeFile(QStringLiteral("A"));
  f.MakeFile(QStringLiteral("B"));
  f.ChooseDirectory();
  // AboutButton is no default button; Enter still presses it.
  QAbstractButton* about = f.Button("AboutButton");
  about->setFocus(Qt::TabFocusReason);
  QTest::keyClick(about, Qt::Key(key));
  QCOMPARE(f.desktop.messageBoxes.size(), 1u);
  QCOMPARE(tolvane::ToQString(f.desktop.messageBoxes[0].title), QStringLiteral("关于"));
  // The focused button, not the default one: RefreshButton lists nothing new.
  f.MakeFile(QStringLiteral("C"));
  QAbstractButton* clear = f.Button("ClearButton");
  clear->setFocus(Qt::TabFocusReason);
  QTest::keyClick(clear, Qt::Key(key));
  QCOMPARE(f.List()->model()->rowCount(), 0);
  // Enter in an edit box presses nothing.
  f.Box("FindBox")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f.Box("FindBox"), Qt::Key(key));
  QCOMPARE(f.desktop.messageBoxes.size(), 1u);
  QCOMPARE(f.List()->model()->rowCount(), 0);
}

void WindowKeyboardTest::focusFrameIsNotTheDefaultFrame() {
  WindowFixture f;
  auto* button = f.Find<QPushButton>("MoveUpButton");
  const QColor text = button->palette().color(QPalette::ButtonText);
  const QImage plain = button->grab().toImage();
  button->setDefault(true);
  const QImage asDefault = button->grab().toImage();
  button->setDefault(false);
  // Reached with Tab: the styles show focus once the keyboard has moved it.
  f.Button("MoveToBottomButton")->setFocus();
  QTest::keyClick(f.Button("MoveToBottomButton"), Qt::Key_Tab);
  QVERIFY(button->hasFocus());
  const QImage focused = button->grab().toImage();

  QVERIFY(asDefault != plain);  // the default frame shows...
  QCOMPARE(PixelsOnFocusFrame(plain, text), 0);
  QCOMPARE(PixelsOnFocusFrame(asDefault, text), 0);                  // ...but not where focus draws
  QVERIFY(PixelsOnFocusFrame(focused, text) > button->width() / 4);  // dotted, both edges
}

void WindowKeyboardTest::movedRowsStayInViewWithTheCurrentRow_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QList<int>>("rowsAfter");
  QTest::addColumn<int>("currentAfter");
  // Rows 150, 151 and 152 of 200 are selected, the current one is 152.
  QTest::newRow("top") << "MoveToTopButton" << QList<int>{0, 1, 2} << 2;
  QTest::newRow("bottom") << "MoveToBottomButton" << QList<int>{197, 198, 199} << 199;
  QTest::newRow("up") << "MoveUpButton" << QList<int>{149, 150, 151} << 151;
  QTest::newRow("down") << "MoveDownButton" << QList<int>{151, 152, 153} << 153;
}

void WindowKeyboardTest::movedRowsStayInViewWithTheCurrentRow() {
  QFETCH(QString, button);
  QFETCH(QList<int>, rowsAfter);
  QFETCH(int, currentAfter);
  WindowFixture f;
  for (int i = 0; i < 200; ++i) f.MakeFile(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
  f.ChooseDirectory();
  QTableView* view = f.List();
  QAbstractItemModel* model = view->model();
  view->setFocus(Qt::TabFocusReason);
  view->selectionModel()->select(QItemSelection(model->index(150, 0), model->index(152, 2)),
                                 QItemSelectionModel::ClearAndSelect);
  view->selectionModel()->setCurrentIndex(model->index(152, 1), QItemSelectionModel::NoUpdate);
  // The user scrolls away from them, to the top or to the bottom.
  QCoreApplication::processEvents();
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(button.contains(QStringLiteral("Bottom")) ? bar->minimum() : bar->maximum());

  f.Click(button.toLatin1().constData());
  QCOMPARE(SelectedRows(view), rowsAfter);
  QCOMPARE(view->currentIndex().row(), currentAfter);
  QCOMPARE(view->currentIndex().column(), 1);
  QCOMPARE(f.Cell(currentAfter, 0), QStringLiteral("152"));
  QVERIFY(view->hasFocus());
  for (int row : rowsAfter)
    QVERIFY2(view->viewport()->rect().contains(view->visualRect(model->index(row, 0))),
             qPrintable(QStringLiteral("row %1 is out of view").arg(row)));
  // The arrow keys go on from the row that moved.
  QTest::keyClick(view, Qt::Key_Up);
  QCOMPARE(view->currentIndex().row(), currentAfter - 1);
}

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
