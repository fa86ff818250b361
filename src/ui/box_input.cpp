/*
 * Gives plain line edits the behaviour of numeric boxes. The free functions parse, limit and step
 * integers without touching a widget; BoxInput and UpDownArrows watch a box through event filters
 * and apply them when a key is pressed or the focus leaves. The box's text is the only store of
 * the value, so each step or write-back parses it afresh.
 */
#include "ui/box_input.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace tolvane {

std::int64_t ReadBoxInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const int digit = text[i].unicode() - u'0';
    // Tested before multiplying, so value cannot overflow: for digit 7 the bound is
    // 922337203685477580, which still yields exactly kMax, and anything larger would pass it.
    if (value > (kMax - digit) / 10) {
      saturated = true;
      continue;
    }
    value = value * 10 + digit;
  }
  // The minimum's magnitude is one above kMax, so "-9223372036854775808" also arrives here as
  // saturated and still gets its exact value.
  if (saturated) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
  return negative ? -value : value;
}

QString WriteBackText(const QString& text, std::optional<std::int64_t> minimum,
                      std::optional<std::int64_t> maximum) {
  std::int64_t value = ReadBoxInteger(text);
  if (minimum && value < *minimum) value = *minimum;
  if (maximum && value > *maximum) value = *maximum;
  // Zero is tested after limiting, so with a minimum of 1 an empty box becomes "1", not "".
  return value == 0 ? QString() : QString::number(value);
}

std::int64_t StepWithWrap(std::int64_t value, int step, std::int64_t minimum,
                          std::int64_t maximum) {
  // The box may hold anything; saturate instead of overflowing at the ends.
  std::int64_t next = value;
  if (step > 0 && value < std::numeric_limits<std::int64_t>::max()) next = value + 1;
  if (step < 0 && value > std::numeric_limits<std::int64_t>::min()) next = value - 1;
  if (next > maximum) return minimum;
  if (next < minimum) return maximum;
  return next;
}

QValidator::State ZeroEndsText::validate(QString& input, int& position) const {
  const qsizetype zero = input.indexOf(QChar(u'\0'));
  if (zero >= 0) {
    input.truncate(zero);
    // Keeps the cursor from standing past the end of the shortened text.
    position = std::min(position, static_cast<int>(zero));
  }
  return Acceptable;
}

// The box is also the QObject parent, so this filter is deleted with it and box_ does not dangle.
BoxInput::BoxInput(QLineEdit* box, Rules rules)
    : QObject(box), box_(box), rules_(std::move(rules)) {
  box_->installEventFilter(this);
}

bool BoxInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress &&
      !rules_.acceptedCharacters.isEmpty()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Only printable characters are filtered; control keys and shortcuts pass.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
      // Returning true swallows the key press, so the box never sees the refused character.
      for (const QChar c : typed)
        if (!rules_.acceptedCharacters.contains(c)) return true;
    }
  }
  if (watched == box_ && event->type() == QEvent::FocusOut && rules_.writeBack) {
    const QString text =
        WriteBackText(box_->text(), rules_.writeBackMinimum, rules_.writeBackMaximum);
    // setText moves the cursor and clears the undo history, so text already in its final form is
    // left alone.
    if (text != box_->text()) box_->setText(text);
  }
  return QObject::eventFilter(watched, event);
}

UpDownArrows::UpDownArrows(QLineEdit* box, std::int64_t minimum, std::int64_t maximum)
    : QWidget(box->parentWidget()), box_(box), minimum_(minimum), maximum_(maximum) {
  const QRect area = box->geometry();
  // QRect::right() is left + width - 1, so the 1 added puts the arrows flush against the box. The
  // geometry is read just once, so the box must be placed before this is built.
  setGeometry(area.right() + 1, area.top(), 18, area.height());
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  const int half = area.height() / 2;
  up->setGeometry(0, 0, 18, half);
  down->setGeometry(0, half, 18, area.height() - half);
  up->setAutoRepeat(true);
  down->setAutoRepeat(true);
  // A button that took the focus would send the box a FocusOut, and a BoxInput with writeBack
  // would rewrite the text before the step.
  up->setFocusPolicy(Qt::NoFocus);
  down->setFocusPolicy(Qt::NoFocus);
  up->setObjectName(box->objectName() + QStringLiteral("Up"));
  down->setObjectName(box->objectName() + QStringLiteral("Down"));
  connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
  box->installEventFilter(this);
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys on the keypad carry KeypadModifier and should step too; with Shift, Ctrl or Alt
    // the key goes on to the box.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      Step(key->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownArrows::Step(int step) {
  const std::int64_t value = StepWithWrap(ReadBoxInteger(box_->text()), step, minimum_, maximum_);
  // Writes 0 as "0", unlike WriteBackText, which would empty the box.
  box_->setText(QString::number(value));
  box_->selectAll();
  box_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tolvane
