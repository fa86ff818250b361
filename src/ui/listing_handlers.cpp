// BrowseButton, FilterCombo, RefreshButton, IncludeHiddenCheck and the
// FilesCheck / FoldersCheck pair.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include "platform/desktop.h"
#include "platform/qt/qt_text.h"
#include "ui/list_note.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"
#include "ui/timed_notice.h"
#include "ui/window_jobs.h"

namespace tolvane {
namespace {
constexpr int kStoppedNoteMs = 5000;
QString ReadingText(std::size_t entries) {
  return QStringLiteral("正在读取文件夹：已读取 %1 个条目").arg(entries);
}
constexpr std::string_view kChooseFolderTitle =
    "\xC7\xEB\xD1\xA1\xD4\xF1\xCE\xC4\xBC\xFE\xBC\xD0";  // 请选择文件夹
}  // namespace

void MainWindow::StartListing(std::unique_ptr<ListingJob> job, std::function<void()> listed,
                              bool newFilterItems) {
  if (!job) return;  // nothing to list, or a job has the session
  auto run = std::make_unique<ListingRun>();
  ListingJob& listing = *job;
  run->job = std::move(job);
  run->listed = std::move(listed);
  run->newFilterItems = newFilterItems;
  run->dialog = std::make_unique<JobDialog>(
      this,
      JobDialogSetup{QStringLiteral("ListingProgressDialog"), ReadingText(9999999),
                     progressDelayMs_, [&listing] { return ReadingText(listing.EntriesRead()); },
                     [&listing] { listing.Stop(); }});
  run->block = std::make_unique<InputBlock>(*run->dialog);
  run->thread = std::make_unique<JobThread>(
      this, [this, &listing] { listing.Run(services_.fileSystem); }, [this] { EndListing(); });
  listingRun_ = std::move(run);
}

void MainWindow::EndListing() {
  const std::unique_ptr<ListingRun> run = std::move(listingRun_);
  run->thread.reset();
  run->block.reset();
  run->dialog.reset();
  if (run->job->Stopped()) {
    static_cast<void>(session_.Adopt(*run->job));  // takes nothing: the session is free again
    ListNote::Show(listView_, QStringLiteral("ListingStoppedNote"),
                   QStringLiteral("已停止读取文件夹，列表保持原样"), kStoppedNoteMs);
    if (session_.Listing().directory.empty()) statusBox_->setText(QStringLiteral("请先选择目录"));
    if (closeWhenIdle_) close();
    return;
  }
  model_->SetStale(RenameTableModel::Staleness::None);
  model_->BeginRowsReplaced();
  if (run->newFilterItems) filterCombo_->clear();
  const bool adopted = session_.Adopt(*run->job);
  model_->EndRowsReplaced();
  ShowLeftOutNote(listView_, session_.Listing().leftOut);
  StartHistoryRead();
  ShowFilterItems();
  ShowForecast();
  UpdateUndoAction();
  // The rows the listing replaced are free now.
  GiveBackMemoryWhenIdle();
  if (adopted && run->listed) run->listed();
  if (closeWhenIdle_) close();
}

// FilterCombo mirrors the listing's item list; items are only ever added,
// except when a new directory resets them.
void MainWindow::ShowFilterItems() {
  const ListingState& listing = session_.Listing();
  const auto& items = listing.filterItems;
  if (filterCombo_->count() > static_cast<int>(items.size())) filterCombo_->clear();
  for (auto i = static_cast<std::size_t>(filterCombo_->count()); i < items.size(); ++i)
    filterCombo_->addItem(ToQString(items[i]));
  if (filterCombo_->currentIndex() != listing.filterIndex)
    filterCombo_->setCurrentIndex(listing.filterIndex);
}

void MainWindow::OnBrowseClicked() {
  // The chooser opens where the user is, else in the home folder.
  ChooseDirectoryPath(
      services_.desktop.ChooseFolder(Text(kChooseFolderTitle), session_.Listing().directory));
}

// Every way of bringing a folder in (BrowseButton, the command line, a drop)
// ends here, so each one chooses exactly as BrowseButton does. A folder that
// arrives while a job has the session is not taken.
void MainWindow::ChooseDirectoryPath(const Text& path) {
  const bool files = filesCheck_->isChecked();
  const bool includeHidden = includeHiddenCheck_->isChecked();
  StartListing(
      session_.PrepareChoose(path, files, includeHidden), [this, files] { ShowChosen(files); },
      files);
  // While the first folder is read, StatusBox does not ask for one; a stop
  // asks again (EndListing).
  if (listingRun_ && session_.Listing().directory.empty()) statusBox_->clear();
}

void MainWindow::ShowChosen(bool files) {
  listView_->scrollToTop();
  listView_->horizontalScrollBar()->setValue(listView_->horizontalScrollBar()->minimum());
  statusBox_->clear();
  for (QRadioButton* radio :
       {replaceModeRadio_, insertModeRadio_, deleteModeRadio_, sequenceModeRadio_})
    radio->setEnabled(true);
  BlockExecute({});
  directoryBox_->setText(ToQString(session_.Listing().directory));
  if (files) {
    changeExtensionCheck_->setEnabled(true);
    filterCombo_->setEnabled(true);
  } else {
    filterCombo_->setEnabled(false);
    changeExtensionCheck_->setEnabled(false);
    findBox_->setEnabled(true);
  }
}

void MainWindow::OnFilterActivated(int index) {
  if (index < 0) return;
  const bool includeHidden = includeHiddenCheck_->isChecked();
  StartListing(session_.PrepareFilter(index, includeHidden));
}

void MainWindow::OnRefreshClicked() {
  const bool includeHidden = includeHiddenCheck_->isChecked();
  if (session_.Listing().directory.empty()) return;
  StartListing(session_.PrepareRefresh(includeHidden));
}

void MainWindow::OnIncludeHiddenClicked() {
  OnRefreshClicked();
  notice_->Show(QStringLiteral("是否将隐藏文件(夹)加入列表，注意勿修改系统文件(夹)"));
}

void MainWindow::OnFilesCheckClicked() { foldersCheck_->setChecked(!filesCheck_->isChecked()); }

void MainWindow::OnFoldersCheckClicked() { filesCheck_->setChecked(!foldersCheck_->isChecked()); }

}  // namespace tolvane
