// Colours that follow the desktop's palette, light or dark.
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/main_window.h"
#include "ui/rename_table_model.h"

namespace tolvane {
namespace {

// WCAG's contrast ratio: 1 for equal colours, 21 for black on white.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double channel) {
      return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double x = luminance(a);
  const double y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor Mix(const QColor& ground, const QColor& tint, double share) {
  return QColor::fromRgbF(
      static_cast<float>(ground.redF() + (tint.redF() - ground.redF()) * share),
      static_cast<float>(ground.greenF() + (tint.greenF() - ground.greenF()) * share),
      static_cast<float>(ground.blueF() + (tint.blueF() - ground.blueF()) * share));
}

// The ground of a selected row while the list has the focus: the
// highlight, faded into the list's ground until the text and every mark
// read on it (4.5:1), so a selected row keeps its marks.
QColor SelectionGround(const QColor& base, const QColor& text, const QColor& highlight) {
  const MarkColours marks = MarkColoursOn(base);
  constexpr double kLeastContrast = 4.5;
  constexpr int kMostTwentieths = 7;  // a share of 0.35 at most
  const QColor inks[] = {text, marks.failure, marks.done, marks.success};
  for (int twentieths = kMostTwentieths; twentieths > 0; --twentieths) {
    const QColor ground = Mix(base, highlight, twentieths / 20.0);
    const bool reads = std::all_of(std::begin(inks), std::end(inks), [&](const QColor& ink) {
      return Contrast(ink, ground) >= kLeastContrast;
    });
    if (reads) return ground;
  }
  return base;
}

}  // namespace

// The selection shows only while the list has the focus: without it, a
// selected row is drawn in the list's own colours, whatever the palette.
// With it, the selection is a tint that the marks stay readable on.
void MainWindow::ApplyListColours() {
  QPalette colours = listView_->palette();
  const QPalette inherited = palette();
  const QColor base = inherited.color(QPalette::Active, QPalette::Base);
  const QColor text = inherited.color(QPalette::Active, QPalette::Text);
  colours.setColor(
      QPalette::Active, QPalette::Highlight,
      SelectionGround(base, text, inherited.color(QPalette::Active, QPalette::Highlight)));
  colours.setColor(QPalette::Active, QPalette::HighlightedText, text);
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   inherited.color(QPalette::Inactive, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   inherited.color(QPalette::Inactive, QPalette::Text));
  listView_->setPalette(colours);
  model_->SetGround(colours.color(QPalette::Active, QPalette::Base));
}

// On a light desktop StatusBox is red on white, and the radios and check
// boxes are the style's own. On a dark one a white StatusBox would glare:
// it takes the desktop's ground, with its red lightened until it reads
// there; and a radio's or check box's ring, which styles draw in a darker
// shade of the window's ground around the list's ground, gets a fill a
// little lighter than the window, so an unchecked one still shows.
void MainWindow::ApplyControlColours() {
  const QPalette inherited = palette();
  const bool dark = inherited.color(QPalette::Window).lightness() <
                    inherited.color(QPalette::WindowText).lightness();
  QPalette status;
  if (dark) {
    const QColor ground = inherited.color(QPalette::Active, QPalette::Base);
    const QColor red(255, 0, 0);
    constexpr double kLeastContrast = 4.5;
    QColor ink = red;
    for (int twentieths = 1; twentieths <= 20 && Contrast(ink, ground) < kLeastContrast;
         ++twentieths)
      ink = Mix(red, Qt::white, twentieths / 20.0);
    status.setColor(QPalette::Text, ink);
    status.setColor(QPalette::Base, ground);
  } else {
    status.setColor(QPalette::Text, QColor(255, 0, 0));
    status.setColor(QPalette::Base, Qt::white);
  }
  statusBox_->setPalette(status);

  QList<QAbstractButton*> indicators;
  for (QRadioButton* radio : findChildren<QRadioButton*>()) indicators << radio;
  for (QCheckBox* check : findChildren<QCheckBox*>()) indicators << check;
  constexpr double kFillShare = 0.2;
  QPalette rings;
  if (dark) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      rings.setColor(group, QPalette::Base,
                     Mix(inherited.color(group, QPalette::Window),
                         inherited.color(group, QPalette::WindowText), kFillShare));
      rings.setColor(group, QPalette::Text, inherited.color(group, QPalette::Text));
    }
  }
  for (QAbstractButton* indicator : indicators) indicator->setPalette(rings);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && statusBox_ != nullptr) ApplyControlColours();
  if (event->type() == QEvent::PaletteChange && listView_ != nullptr) ApplyListColours();
  QWidget::changeEvent(event);
}

}  // namespace tolvane
