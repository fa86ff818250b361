#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>

#include "exec/batch_rename.h"
#include "list/listing.h"

namespace tolvane {

// A short note over the foot of the list, for what the user should know but
// need not answer: not modal and never focused, it goes by itself after a
// few seconds or on a click. The status box, whose texts are fixed, is not
// touched. Each kind of note has an objectName of its own and replaces its
// earlier text.
class ListNote final : public QLabel {
  Q_OBJECT

 public:
  // Shows text in the note called name over list, made on first use, for
  // milliseconds; an empty text hides it.
  static void Show(QWidget* list, const QString& name, const QString& text, int milliseconds);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  explicit ListNote(QWidget* window, const QString& name);
  void ShowOver(QWidget* list, const QString& text, int milliseconds);

  QTimer hideTimer_;
};

// What a listing could not list, in the user's words, one line per reason;
// empty when nothing was left out.
// LeftOutText(three names not UTF-8) == "3 个名称无法显示，已略过（不是有效的 UTF-8）"
[[nodiscard]] QString LeftOutText(const LeftOutCounts& counts);

// The note "LeftOutNotice" after a listing: what it left out, if anything.
void ShowLeftOutNote(QWidget* list, const LeftOutCounts& counts);

// What a batch did, in a few words; empty when it had no rows.
// BatchSummaryText(29 done, 1 failed) == "已重命名 29 个，1 个失败"; rows
// without a new name follow apart ("，3 个没有新名"), and a stopped batch
// adds "，已停止".
[[nodiscard]] QString BatchSummaryText(const BatchOutcome& outcome);

// The note "BatchSummaryNote" after a batch.
void ShowBatchSummaryNote(QWidget* list, const BatchOutcome& outcome);

}  // namespace tolvane
