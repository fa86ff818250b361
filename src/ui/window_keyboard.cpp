// The keyboard: the tab order, keys on the list, Enter on a button, and a
// focus frame apart from the default button's.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "ui/focus_frame_style.h"
#include "ui/main_window.h"

namespace tolvane {
namespace {

[[nodiscard]] bool IsDelete(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return key.key() == Qt::Key_Delete &&
         (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

// Shift+F10 opens a context menu, as the Menu key does.
[[nodiscard]] bool IsContextMenuKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
}

[[nodiscard]] bool IsEnter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Of a group of radios only the checked one is a Tab stop; the arrow keys
// move within the group. Qt gives the stop to whichever radio last took the
// focus, checked or not (a press dragged off before its release), so the
// stop goes back to the checked radio as the focus leaves the group's radio.
class CheckedRadioTabStop final : public QObject {
 public:
  explicit CheckedRadioTabStop(QButtonGroup* group) : QObject(group), group_(group) {
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
      if (checked) Apply();
    });
    for (QAbstractButton* radio : group->buttons()) radio->installEventFilter(this);
    Apply();
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) Apply();
    return false;
  }

 private:
  void Apply() {
    for (QAbstractButton* radio : group_->buttons()) {
      const int policy = radio->isChecked() ? radio->focusPolicy() | Qt::TabFocus
                                            : radio->focusPolicy() & ~Qt::TabFocus;
      radio->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
  }

  QButtonGroup* group_;
};

}  // namespace

void MainWindow::SetUpKeyboard() {
  // Tab leaves the list at once instead of walking its cells.
  listView_->setTabKeyNavigation(false);

  // Top left to bottom right: the top bar, the list and the buttons beside
  // it, then each rule's column from its mode radio down, then the bottom bar.
  QWidget* const order[] = {directoryBox_,
                            browseButton_,
                            filterCombo_,
                            filesCheck_,
                            foldersCheck_,
                            includeHiddenCheck_,
                            listView_,
                            moveToTopButton_,
                            moveToBottomButton_,
                            moveUpButton_,
                            moveDownButton_,
                            removeSelectedButton_,
                            clearButton_,
                            aboutButton_,
                            viewRecordsButton_,
                            refreshButton_,
                            replaceModeRadio_,
                            findBox_,
                            replaceWithBox_,
                            ignoreCaseCheck_,
                            changeExtensionCheck_,
                            insertModeRadio_,
                            insertTextBox_,
                            insertPositionBox_,
                            appendCheck_,
                            deleteModeRadio_,
                            deleteCountBox_,
                            deletePositionBox_,
                            fromEndCheck_,
                            sequenceModeRadio_,
                            startNumberBox_,
                            incrementBox_,
                            originalAsPrefixRadio_,
                            originalAsSuffixRadio_,
                            renameStyleRadio_,
                            prefixBox_,
                            suffixBox_,
                            executeButton_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // Read-only and answering no key: a click still selects its text to copy.
  statusBox_->setFocusPolicy(Qt::ClickFocus);
  // The mode radios and the sequence group's style radios.
  for (QButtonGroup* group : findChildren<QButtonGroup*>()) new CheckedRadioTabStop(group);

  listView_->installEventFilter(this);
  // Created after every button, so it outlives them all as a child.
  auto* focusStyle = new FocusFrameStyle;
  focusStyle->setParent(this);
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->installEventFilter(this);
    button->setStyle(focusStyle);
  }
}

bool MainWindow::HandleListKey(const QKeyEvent& key) {
  if (IsContextMenuKey(key)) {
    // At the current row, as the Menu key places it.
    const QRect row = listView_->visualRect(listView_->currentIndex());
    const QPoint at = row.isValid() ? row.center() : listView_->viewport()->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, listView_->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(listView_->viewport(), &menu);
    return true;
  }
  if (!IsDelete(key)) return false;
  // The list's keys stay live while a batch holds the buttons: the key is
  // taken, and the session, busy, would refuse the removal anyway.
  if (session_.Busy()) return true;
  OnRemoveSelectedClicked();
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // Edit boxes take dragged text, but a dragged file or folder is the
      // window's: it chooses a folder wherever it lands.
      if (qobject_cast<QLineEdit*>(watched) != nullptr) return HandleFolderDrag(event);
      break;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (watched == listView_) return HandleListKey(key);
      // Enter and Return press the focused button, as Space does.
      auto* button = qobject_cast<QPushButton*>(watched);
      if (button != nullptr && IsEnter(key) && !key.isAutoRepeat()) {
        button->click();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
