// The failure forecast shown in the list and the undo of the last batch.
#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <optional>

#include "platform/desktop.h"
#include "platform/qt/qt_text.h"
#include "ui/history_dialog.h"
#include "ui/list_note.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"
#include "ui/window_jobs.h"

namespace tolvane {
namespace {

// How many entries that could not go back the undo's message names.
constexpr std::size_t kNamedInMessage = 5;
// How often the window looks at how far the undo has come.
constexpr int kProgressTickMilliseconds = 100;
// How long the note on the history file stays.
constexpr int kHistoryNoteMs = 8000;

// Why one entry stayed, as the message says it.
QString ReasonText(KeptReason reason) {
  switch (reason) {
    case KeptReason::NameTaken:
      return QStringLiteral("原名已被占用");
    case KeptReason::Replaced:
      return QStringLiteral("已被替换");
    case KeptReason::Gone:
      return QStringLiteral("已不存在");
    case KeptReason::NoIdentity:
      return QStringLiteral("文件系统无法确认是否原文件");
  }
  return {};
}

// Builds the text from three parts: the count taken back, the count left by a stop, and the
// entries that stayed. The last two appear only when they are not empty.
QString UndoMessage(const UndoOutcome& outcome) {
  QString message = QStringLiteral("已撤销 %1 个重命名。").arg(outcome.returned.size());
  if (outcome.rest.Count() > 0)
    message += QStringLiteral("\r\n已停止：还有 %1 个重命名未撤销，可再次撤销。")
                   .arg(outcome.rest.Count());
  if (outcome.kept.empty()) return message;
  message += QStringLiteral("\r\n%1 个未能撤销：").arg(outcome.kept.size());
  // keptReasons is read with the same index as kept, so the two must run parallel. With 7 kept
  // entries, five are named and a line of dots stands for the other two.
  for (std::size_t k = 0; k < outcome.kept.size() && k < kNamedInMessage; ++k) {
    const RenamePair& pair = outcome.kept[k];
    message += QStringLiteral("\r\n%1（原名 %2，%3）")
                   .arg(ToQString(pair.newName), ToQString(pair.oldName),
                        ReasonText(outcome.keptReasons[k]));
  }
  if (outcome.kept.size() > kNamedInMessage) message += QStringLiteral("\r\n……");
  return message;
}

}  // namespace

void MainWindow::BuildUndoAction() {
  undoAction_ = new QAction(QStringLiteral("撤销上次重命名"), this);
  undoAction_->setObjectName(QStringLiteral("UndoAction"));
  undoAction_->setShortcut(QKeySequence::Undo);
  // Window-wide, but an edit box with the focus keeps Ctrl+Z for its text.
  undoAction_->setShortcutContext(Qt::WindowShortcut);
  // Stays disabled until UpdateUndoAction finds something the session can undo.
  undoAction_->setEnabled(false);
  // Added to the window for the shortcut and to the list for its context menu, which
  // ActionsContextMenu builds from the list's own actions.
  addAction(undoAction_);
  listView_->addAction(undoAction_);
  listView_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(undoAction_, &QAction::triggered, this, &MainWindow::OnUndoTriggered);

  historyAction_ = new QAction(QStringLiteral("历史…"), this);
  historyAction_->setObjectName(QStringLiteral("HistoryAction"));
  historyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  historyAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(historyAction_);
  listView_->addAction(historyAction_);
  connect(historyAction_, &QAction::triggered, this, &MainWindow::OnHistoryTriggered);
}

void MainWindow::OnHistoryTriggered() {
  if (session_.Busy()) return;
  // A read still running is finished first, so that its result is in the session before the dialog
  // takes the history.
  FinishHistoryRead();
  session_.ReadHistory();
  ShowHistoryNote();
  auto* dialog = new HistoryDialog(this, session_.History(),
                                   [this](std::uint64_t id) { return session_.CanUndo(id); });
  connect(dialog, &HistoryDialog::UndoAsked, this,
          [this](quint64 id) {
            // open() returns at once, so this runs later, when another read may have begun; it is
            // finished before the undo is prepared.
            FinishHistoryRead();
            StartUndo(session_.PrepareUndo(id));
          });
  dialog->open();
}

void MainWindow::ShowHistoryNote() {
  const std::optional<HistoryLoad> note = session_.TakeHistoryNote();
  if (!note) return;
  const QString text =
      note->note == HistoryLoad::Note::SetAside
          ? QStringLiteral("撤销历史文件已损坏：能读的批次已保留，原文件另存为 %1")
                .arg(ToQString(note->asideName))
          : QStringLiteral("无法读取撤销历史文件 %1").arg(ToQString(session_.HistoryPath()));
  ListNote::Show(listView_, QStringLiteral("HistoryNote"), text, kHistoryNoteMs);
}

void MainWindow::ShowForecast() {
  model_->ForecastChanged();
  ShowFailingRows();
}

void MainWindow::ShowFailingRows() {
  // The reason for a block wins over the counts, as the button cannot be clicked until it is
  // lifted.
  if (!executeBlocked_.isEmpty()) {
    executeButton_->setToolTip(executeBlocked_);
    return;
  }
  // With 2 failing and 3 unnamed rows the tooltip holds both counts, joined by a comma; with
  // neither it is empty.
  QStringList counts;
  const int failing = session_.FailingCount();
  if (failing > 0) counts << QStringLiteral("%1 行将失败").arg(failing);
  // Rows no rule has named yet are not tried; say so, or a click looks broken.
  const int unnamed = session_.RowsWithoutNewName();
  if (unnamed > 0) counts << QStringLiteral("%1 行没有新名").arg(unnamed);
  executeButton_->setToolTip(counts.join(QStringLiteral("，")));
}

void MainWindow::BlockExecute(const QString& why) {
  // Stored before ShowFailingRows runs, since that reads it to choose the tooltip.
  executeBlocked_ = why;
  executeButton_->setEnabled(why.isEmpty());
  ShowFailingRows();
}

void MainWindow::UpdateUndoAction() { undoAction_->setEnabled(session_.CanUndo()); }

void MainWindow::OnUndoTriggered() {
  // Batches still being read from the file must reach the session before it picks the one to undo.
  FinishHistoryRead();
  StartUndo(session_.PrepareUndo());
}

void MainWindow::StartHistoryRead() {
  std::optional<Text> path = session_.TakeHistoryWanted();
  if (!path) return;
  // historyRead_ holds a single run, so the earlier one is finished and its result handed over
  // before it is replaced.
  FinishHistoryRead();
  auto run = std::make_unique<HistoryReadRun>();
  run->path = std::move(*path);
  // Lets EndHistoryRead tell this read from an older one whose end notice arrives late: a notice
  // for read 1 is ignored once read 2 is in place.
  run->generation = ++historyReads_;
  HistoryReadRun& reading = *run;
  run->thread = std::make_unique<JobThread>(
      this,
      [this, &reading] { reading.load.emplace(LoadHistory(services_.fileSystem, reading.path)); },
      [this, generation = run->generation] { EndHistoryRead(generation); });
  // Moves the pointer, not the run, so the reference the thread's job holds stays valid.
  historyRead_ = std::move(run);
}

void MainWindow::EndHistoryRead(std::uint64_t generation) {
  // A read already finished by FinishHistoryRead has nothing left to end.
  if (historyRead_ && historyRead_->generation == generation) FinishHistoryRead();
}

void MainWindow::FinishHistoryRead() {
  if (!historyRead_) return;
  // Taken out of the member first, so a nested call or a late end notice finds no read and
  // returns.
  const std::unique_ptr<HistoryReadRun> run = std::move(historyRead_);
  // The thread goes before load is looked at, because its job writes there.
  run->thread.reset();
  if (run->load) session_.TakeLoadedHistory(std::move(*run->load));
  ShowHistoryNote();
  UpdateUndoAction();
  // The history's text is free now.
  GiveBackMemoryWhenIdle();
}

void MainWindow::StartUndo(std::unique_ptr<UndoJob> job) {
  // No job means nothing can be undone now, so just the action's state is brought up to date.
  if (!job) {
    UpdateUndoAction();
    return;
  }
  // The batch's note says what the undo is about to take back.
  ListNote::Show(listView_, QStringLiteral("BatchSummaryNote"), {}, 0);
  auto run = std::make_unique<UndoRun>();
  // Taken before the job is moved into the run. The thread and the stop callback use this
  // reference, so the run must keep the job until both are done.
  UndoJob& undo = *job;
  run->job = std::move(job);
  run->held = HoldControls(UndoWords().doing);
  run->view = std::make_unique<BatchProgressView>(
      this, statusBox_, undo.Total(), progressDelayMs_, [&undo] { undo.Stop(); }, UndoWords());
  const RenameList& list = session_.List();
  // Maps the name each renamed row now bears to its row, so progress can find the row from a
  // journal entry. Rows without such a name are left out.
  for (int row = 0; row < list.RowCount(); ++row)
    if (!list.RenamedTo(row).empty()) run->rowOf.emplace(list.RenamedTo(row), row);
  run->ticker.setInterval(kProgressTickMilliseconds);
  connect(&run->ticker, &QTimer::timeout, this, &MainWindow::ShowUndoProgress);
  run->ticker.start();
  run->thread = std::make_unique<JobThread>(
      this, [&undo] { undo.Run(); }, [this] { EndUndo(); });
  // The ticker needs the event loop to fire, so undoRun_ is set before ShowUndoProgress first
  // dereferences it.
  undoRun_ = std::move(run);
}

void MainWindow::ShowUndoProgress() {
  UndoRun& run = *undoRun_;
  const UndoJob& undo = *run.job;
  const int done = undo.Done();
  const BatchJournal& journal = undo.Journal();
  // run.shown carries over between ticks, so each tick handles just the steps completed since the
  // last one.
  for (; run.shown < done; ++run.shown) {
    if (!undo.WentBack(run.shown)) {
      ++run.kept;
      continue;
    }
    // The undo walks the journal backwards: with 10 entries, step 0 is entry 9 and step 3 is entry
    // 6.
    const auto k = journal.Count() - 1 - static_cast<std::size_t>(run.shown);
    const auto row = run.rowOf.find(journal.NewName(k));
    // An entry may have no row in the current list; it still counts towards the progress.
    if (row != run.rowOf.end()) model_->ShowTakenBack(row->second);
  }
  run.view->Show(done, run.kept, false);
}

void MainWindow::EndUndo() {
  // Emptying undoRun_ ends the undo for the window, while the local pointer keeps the job alive
  // for Adopt and the view below.
  const std::unique_ptr<UndoRun> run = std::move(undoRun_);
  // The thread is gone before the session adopts what the job has produced.
  run->thread.reset();
  run->ticker.stop();
  const UndoOutcome& outcome = session_.Adopt(*run->job);
  model_->EndUndo();
  run->view->Finish();
  ReleaseControls(run->held);
  // Comes after Adopt, as what the session can undo next depends on the outcome.
  UpdateUndoAction();
  model_->AllCellsChanged();
  ShowForecast();
  // The pairs taken back, a name each, and the journal are free by now.
  GiveBackMemoryWhenIdle();
  ReportBatchOutcome(outcome.batch, services_.desktop);
  // A close put off during the undo is carried out now, and the result message is skipped.
  if (closeWhenIdle_) {
    close();
    return;
  }
  // Shown last, when the list, controls and undo action already match the outcome.
  services_.desktop.ShowMessageBox(FromQString(UndoMessage(outcome)), kMessageInformation,
                                   FromQString(QStringLiteral("撤销")));
}

}  // namespace tolvane
