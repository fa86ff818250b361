#pragma once

#include <QObject>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLineEdit;
class QToolButton;

namespace tolvane {

// Reads an integer the way the numeric boxes do: leading blanks, an optional
// sign, digits; stops at the first other character; no digits read as 0.
// Saturates at the 64-bit limits. ReadBoxInteger(" -12x") == -12
[[nodiscard]] std::int64_t ReadBoxInteger(const QString& text);

// What a numeric box shows after losing the focus: the integer in decimal,
// limited to [minimum, maximum] when given, and "" for 0.
// WriteBackText("007", std::nullopt) == "7"; WriteBackText("0", ...) == ""
[[nodiscard]] QString WriteBackText(const QString& text, std::optional<std::int64_t> minimum,
                                    std::optional<std::int64_t> maximum);

// One click of an up-down arrow: +1 or -1, wrapping to the other end of the
// range when it leaves it. StepWithWrap(247, +1, 0, 247) == 0
[[nodiscard]] std::int64_t StepWithWrap(std::int64_t value, int step, std::int64_t minimum,
                                        std::int64_t maximum);

// Cuts a box's text at its first U+0000, as a Text can hold no zero byte;
// typed, pasted or written, the box never shows or reports what follows.
// Every text is acceptable once cut: validate("ab\0cd") leaves "ab".
class ZeroEndsText final : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// Typed-character filter and write-back for one edit box.
class BoxInput final : public QObject {
  Q_OBJECT

 public:
  struct Rules {
    QString acceptedCharacters;  // empty: any character
    bool writeBack = false;
    std::optional<std::int64_t> writeBackMinimum;
    std::optional<std::int64_t> writeBackMaximum;
  };

  BoxInput(QLineEdit* box, Rules rules);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  Rules rules_;
};

// A pair of arrows 18 pixels wide right of a box, wrapping in a range. The
// Up and Down keys in the box step as the arrows do.
class UpDownArrows final : public QWidget {
  Q_OBJECT

 public:
  UpDownArrows(QLineEdit* box, std::int64_t minimum, std::int64_t maximum);

  void Step(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  std::int64_t minimum_;
  std::int64_t maximum_;
};

}  // namespace tolvane
