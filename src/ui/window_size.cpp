// The window grows and shrinks: the list takes the room, the buttons beside
// it keep to its right edge and share its height, the rules and the bottom
// bar keep to the window's foot. At the first size every control stands
// where it was placed.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "ui/caption_label.h"
#include "ui/main_window.h"

namespace tolvane {
namespace {

// The first size, where the controls were placed.
constexpr int kFirstWidth = 568;
constexpr int kFirstHeight = 530;
// The list's place at the first size.
constexpr int kListTop = 28;
constexpr int kListHeight = 288;
// Below this the buttons beside the list would be too short to read.
constexpr int kSmallestListHeight = 180;
// The name columns' first width; the room the list gains goes to them.
constexpr int kNameColumnWidth = 210;

}  // namespace

QSize MainWindow::SmallestSize() {
  return {kFirstWidth, kFirstHeight - (kListHeight - kSmallestListHeight)};
}

void MainWindow::FitCaptions() {
  for (QWidget* control : findChildren<QWidget*>()) {
    const bool label = qobject_cast<CaptionLabel*>(control) != nullptr;
    if (!label && qobject_cast<QCheckBox*>(control) == nullptr &&
        qobject_cast<QRadioButton*>(control) == nullptr)
      continue;
    const QSize wanted = control->sizeHint();
    QRect place = control->geometry();
    place.setWidth(std::max(place.width(), wanted.width()));
    const int extra = wanted.height() - place.height();
    // A label's lines hang from its top; a button's caption stays on the
    // line it was centred on (a mode radio on its group's frame).
    if (extra > 0 && label) place.setHeight(wanted.height());
    if (extra > 0 && !label) place.adjust(0, -extra / 2, 0, extra - extra / 2);
    if (place != control->geometry()) control->setGeometry(place);
  }
}

void MainWindow::RememberPlaces() {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    places_.push_back({child, child->geometry()});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int dx = std::max(0, width() - kFirstWidth);
  const int dy = std::max(SmallestSize().height(), height()) - kFirstHeight;
  // The buttons beside the list keep their size, and share its height only
  // when it is shorter than at first.
  const double scale = std::min(1.0, static_cast<double>(kListHeight + dy) / kListHeight);
  const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
  for (const FirstPlace& place : places_) {
    const QRect first = place.first;
    QRect now = first;
    if (place.widget == listView_) {
      now.setSize({first.width() + dx, first.height() + dy});
    } else if (first.top() >= kListTop && first.bottom() < kListTop + kListHeight &&
               first.left() >= listView_->x() + kFirstWidth / 2) {
      // Beside the list: to its right edge, spread over its height.
      now = QRect(first.left() + dx, kListTop + scaled(first.top() - kListTop), first.width(),
                  scaled(first.height()));
    } else if (first.top() >= kListTop + kListHeight) {
      // The rules and the bottom bar: to the foot; the status box and the
      // execute button to the right edge too.
      now.translate(0, dy);
      if (place.widget == statusBox_) now.setWidth(first.width() + dx);
      if (place.widget == executeButton_) now.translate(dx, 0);
    }
    if (place.widget->geometry() != now) place.widget->setGeometry(now);
  }
  QHeaderView* header = listView_->horizontalHeader();
  for (const Column column : {Column::Original, Column::New}) {
    const int wanted = kNameColumnWidth + dx / 2;
    if (header->sectionSize(ColumnIndex(column)) != wanted)
      header->resizeSection(ColumnIndex(column), wanted);
  }
}

}  // namespace tolvane
