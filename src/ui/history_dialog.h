#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "exec/history.h"

class QPushButton;
class QTableWidget;

namespace tolvane {

// "历史": the history's batches, newest first, each with its folder, its
// time, how many entries it renamed and whether it was taken back. The
// newest batch of each folder still to be taken back can be, from here,
// whichever folder the window shows: UndoAsked tells the window, and the
// dialog closes. Window-modal, opened with open(): no loop of its own.
class HistoryDialog final : public QDialog {
  Q_OBJECT

 public:
  // canUndo says whether a batch (by id) can be taken back now.
  HistoryDialog(QWidget* window, const std::vector<HistoryBatch>& batches,
                const std::function<bool(std::uint64_t)>& canUndo);

 signals:
  void UndoAsked(quint64 id);

 private:
  void SelectionChanged();

  QTableWidget* table_ = nullptr;
  QPushButton* undoButton_ = nullptr;
  std::vector<std::uint64_t> ids_;  // per table row
  std::vector<bool> undoable_;      // per table row
};

// A batch's time as the dialog shows it. HistoryTimeText({2026, 1, 2, 3, 4, 5}) ==
// "2026-01-02 03:04:05"
[[nodiscard]] QString HistoryTimeText(const DateTime& time);

}  // namespace tolvane
