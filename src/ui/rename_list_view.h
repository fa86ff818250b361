#pragma once

#include <QTableView>

namespace tolvane {

// RenameList's view. An empty list is still a Tab stop (its context menu
// holds the undo), and shows that it has the keyboard's focus as a list
// with rows does through its current row: a focus frame inside its edge.
class RenameListView final : public QTableView {
  Q_OBJECT

 public:
  explicit RenameListView(QWidget* parent = nullptr) : QTableView(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
