// ExecuteButton, ViewRecordsButton, the mode radios and the about box.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <stop_token>
#include <utility>

#include "exec/batch_rename.h"
#include "exec/view_records.h"
#include "platform/desktop.h"
#include "platform/qt/qt_text.h"
#include "ui/batch_progress.h"
#include "ui/list_note.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"
#include "ui/window_jobs.h"

namespace tolvane {
namespace {
// 感谢使用Tolvane\r\n技术有限，可能会出现某些问题\r\n欢迎提出宝贵的意见或建议，谢谢！
constexpr std::string_view kAboutText =
    "\xB8\xD0\xD0\xBB\xCA\xB9\xD3\xC3Tolvane\r\n"
    "\xBC\xBC\xCA\xF5\xD3\xD0\xCF\xDE\xA3\xAC\xBF\xC9\xC4\xDC\xBB\xE1\xB3\xF6\xCF\xD6\xC4\xB3\xD0"
    "\xA9\xCE\xCA\xCC\xE2\r\n"
    "\xBB\xB6\xD3\xAD\xCC\xE1\xB3\xF6\xB1\xA6\xB9\xF3\xB5\xC4\xD2\xE2\xBC\xFB\xBB\xF2\xBD\xA8\xD2"
    "\xE9\xA3\xAC\xD0\xBB\xD0\xBB\xA3\xA1";
constexpr std::string_view kAboutTitle = "\xB9\xD8\xD3\xDA";  // 关于

// How often the window looks at what the batch has done.
constexpr int kProgressTickMilliseconds = 100;

}  // namespace

void MainWindow::OnExecuteClicked() {
  // The batch writes the history as it goes.
  if (!session_.Busy()) FinishHistoryRead();
  std::unique_ptr<BatchJob> job = session_.PrepareExecute();
  if (!job) return;  // a job has the session
  auto run = std::make_unique<BatchRun>();
  BatchJob& batch = *job;
  run->job = std::move(job);
  run->held = HoldControls(BatchWords().doing);
  // The session's rows are the batch's until it ends: meanwhile the list
  // reads only the names, which the batch never writes, and the board.
  model_->ShowBatch(&batch.Board());
  run->view = std::make_unique<BatchProgressView>(this, statusBox_, session_.List().RowCount(),
                                                  progressDelayMs_, [&batch] { batch.Stop(); });
  run->ticker.setInterval(kProgressTickMilliseconds);
  connect(&run->ticker, &QTimer::timeout, this, &MainWindow::ShowBatchProgress);
  run->ticker.start();
  run->thread = std::make_unique<JobThread>(
      this, [&batch] { batch.Run(); }, [this] { EndBatch(); });
  batchRun_ = std::move(run);
}

void MainWindow::ShowBatchProgress() {
  BatchRun& run = *batchRun_;
  const BatchBoard& board = run.job->Board();
  const int published = board.Published();
  for (int row = run.shown; row < published; ++row)
    run.failed += board.OutcomeAt(row) == RowOutcome::Failed ? 1 : 0;
  model_->BatchRowsDone(run.shown, published);
  run.shown = published;
  run.view->Show(published, run.failed, false);
}

void MainWindow::EndBatch() {
  const std::unique_ptr<BatchRun> run = std::move(batchRun_);
  run->thread.reset();
  run->ticker.stop();
  const BatchOutcome& outcome = session_.Adopt(*run->job);
  run->view->Show(outcome.succeeded + outcome.failed + outcome.withoutNewName, outcome.failed,
                  true);
  run->view->Finish();
  model_->ShowBatch(nullptr);
  ReleaseControls(run->held);
  model_->ColumnChanged(Column::Result);
  ShowForecast();
  UpdateUndoAction();
  ShowBatchSummaryNote(listView_, outcome);
  // What the batch's thread built on the way (the rows' names as the file
  // system wants them, its look-ups) is free now.
  GiveBackMemoryWhenIdle();
  ReportBatchOutcome(outcome, services_.desktop);
  if (closeWhenIdle_) close();
}

std::vector<MainWindow::HeldControl> MainWindow::HoldControls(const QString& why) {
  // Everything that could change the rows, the rules or the folder; the
  // group boxes hold each rule's boxes, which keep their own states.
  QWidget* const controls[] = {
      browseButton_,       filterCombo_,          filesCheck_,         foldersCheck_,
      includeHiddenCheck_, moveToTopButton_,      moveToBottomButton_, moveUpButton_,
      moveDownButton_,     removeSelectedButton_, clearButton_,        viewRecordsButton_,
      refreshButton_,      replaceModeRadio_,     insertModeRadio_,    deleteModeRadio_,
      sequenceModeRadio_,  replaceGroup_,         insertGroup_,        deleteGroup_,
      sequenceGroup_,      executeButton_};
  std::vector<HeldControl> held;
  held.push_back({focusWidget(), nullptr, false});  // the focus, given back at the end
  for (QWidget* control : controls) {
    held.push_back({control, nullptr, control->isEnabled()});
    control->setEnabled(false);
  }
  held.push_back({nullptr, undoAction_, undoAction_->isEnabled()});
  undoAction_->setEnabled(false);
  // The status box shows the progress only after a while.
  executeButton_->setToolTip(why);
  return held;
}

void MainWindow::ReleaseControls(const std::vector<HeldControl>& held) {
  for (std::size_t k = 1; k < held.size(); ++k) {
    if (held[k].widget != nullptr) held[k].widget->setEnabled(held[k].enabled);
    if (held[k].action != nullptr) held[k].action->setEnabled(held[k].enabled);
  }
  QWidget* focused = held.front().widget;
  if (focused != nullptr && focused->isEnabled()) focused->setFocus();
}

void MainWindow::CloseDuringBatch() {
  if (askingToClose_ || closeWhenIdle_) return;
  // The batch goes on while the question is open, and may end meanwhile.
  askingToClose_ = true;
  const MessageAnswer answer = services_.desktop.ShowMessageBox(
      FromQString(QStringLiteral("正在重命名。要停止重命名并关闭窗口吗？\r\n"
                                 "已完成的重命名会保留，并写入记录。")),
      kMessageQuestionYesNo, FromQString(QStringLiteral("停止重命名")));
  askingToClose_ = false;
  if (answer != kAnswerYes) return;
  if (batchRun_) {
    StopJobs(true);
  } else {
    close();
  }
}

void MainWindow::OnViewRecordsClicked() { ViewRecords(services_.fileSystem, services_.desktop); }

void MainWindow::SelectMode(const QString& caption) {
  executeButton_->setText(caption);
  session_.CommitSucceededRows();
  model_->SetStale(RenameTableModel::Staleness::None);
  model_->AllCellsChanged();
  ShowForecast();
}

void MainWindow::OnAboutClicked() {
  services_.desktop.ShowMessageBox(Text(kAboutText), kMessageOk, Text(kAboutTitle));
}

}  // namespace tolvane
