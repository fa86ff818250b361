// ExecuteButton, ViewRecordsButton, the mode radios and the about box.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "exec/batch_rename.h"
#include "exec/view_records.h"
#include "platform/desktop.h"
#include "ui/list_note.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"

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
}  // namespace

void MainWindow::OnExecuteClicked() {
  QElapsedTimer elapsed;
  elapsed.start();
  qint64 lastPaint = -1;
  bool progressShown = false;
  // Repaint only: no user event is handled until the batch ends.
  const BatchProgress progress = [&](int done, int total) {
    const qint64 now = elapsed.elapsed();
    if (now < progressDelayMs_ || (lastPaint >= 0 && now - lastPaint < 100)) return;
    lastPaint = now;
    progressShown = true;
    statusBox_->setText(QStringLiteral("正在重命名 %1 / %2").arg(done).arg(total));
    statusBox_->repaint();
  };
  const BatchOutcome outcome = session_.Execute(progress);
  if (progressShown) statusBox_->clear();
  model_->ColumnChanged(Column::Result);
  ShowForecast();
  UpdateUndoAction();
  ShowBatchSummaryNote(listView_, outcome);
  ReportBatchOutcome(outcome, services_.desktop);
}

void MainWindow::OnViewRecordsClicked() { ViewRecords(services_.fileSystem, services_.desktop); }

void MainWindow::SelectMode(const QString& caption) {
  executeButton_->setText(caption);
  session_.CommitSucceededRows();
  model_->SetStyleStale(false);
  model_->AllCellsChanged();
  ShowForecast();
}

void MainWindow::OnAboutClicked() {
  services_.desktop.ShowMessageBox(Text(kAboutText), kMessageOk, Text(kAboutTitle));
}

}  // namespace tolvane
