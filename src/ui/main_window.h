#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "list/listing.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "list/rename_list.h"
#include "rules/pass_outcome.h"
#include "session/rename_session.h"
#include "text/text.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QItemSelection;
class QKeyEvent;
class QLabel;
class QResizeEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTableView;

namespace tolvane {

class Desktop;
class FileSystem;
class HttpClient;
class PromoLink;
class RenameTableModel;
class TimedNotice;

// What the window reaches of the operating system.
struct WindowServices {
  FileSystem& fileSystem;
  Desktop& desktop;
  HttpClient& http;
  Text announcementHost;  // empty: no start-up check
  // The clock and the heap: the system's own unless a test gives its own.
  TimeSource currentTime = &CurrentTime;
  std::function<std::int64_t()> tickCount = &TickCount;
  std::function<void()> giveBackFreeMemory = &GiveBackFreeMemory;
};

// The one window. It builds the controls and binds their events; the
// handlers of each group live in files of their own (listing_handlers.cpp,
// rule_handlers.cpp, row_handlers.cpp, execution_handlers.cpp,
// undo_handlers.cpp, startup.cpp). The handlers read the controls, call the
// session and show what it returns. Long work (a listing, a batch, an undo,
// the forecast's folder read) runs as a job: a handler starts it and
// returns to Qt's event loop, and the job's end comes back as a queued call
// (window_jobs.h).
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The created event: tooltips, then the announcement check (which may end
  // the program). Run once, before the window is first shown.
  void RunCreatedEvent();

  // The folder named on the command line (UTF-8 bytes, absolute), chosen as
  // BrowseButton would choose it. A path that is not a readable folder
  // chooses nothing; an error box names the path and the reason instead.
  void OpenFolderArgument(const std::string& folder);

  [[nodiscard]] const RenameList& List() const { return session_.List(); }
  [[nodiscard]] const ListingState& Listing() const { return session_.Listing(); }
  [[nodiscard]] TimedNotice& Notice() { return *notice_; }
  // A listing, a batch or an undo is running (the forecast's folder read
  // does not count).
  [[nodiscard]] bool Busy() const { return session_.Busy(); }

  // The smallest size the window takes: the list still shows rows and every
  // control is whole (it fits a 1366x768 screen at 150 % with a task bar).
  [[nodiscard]] static QSize SmallestSize();

  // How long a batch runs before StatusBox and a progress dialog show its
  // progress (tests make short batches show it too).
  void SetBatchProgressDelay(int milliseconds) { progressDelayMs_ = milliseconds; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // A drag that carries local paths (files or folders from a file manager)
  // is taken: the drop chooses a folder as BrowseButton does.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildTopBar();
  void BuildListAndButtons();
  void BuildModeRadios();
  void BuildReplaceGroup();
  void BuildInsertGroup();
  void BuildDeleteGroup();
  void BuildSequenceGroup();
  void BuildBottomBar();
  void BindEvents();
  // Each control's place at the first size, which resizing starts from
  // (window_size.cpp).
  struct FirstPlace {
    QWidget* widget = nullptr;
    QRect first;
  };
  void RememberPlaces();
  // Grows a captioned control (a label, a check box, a radio) whose caption
  // the window's font would cut; one that fits keeps its place (window_size.cpp).
  void FitCaptions();
  std::vector<FirstPlace> places_;

  // Keyboard and colours (window_keyboard.cpp, window_colours.cpp).
  void SetUpKeyboard();
  [[nodiscard]] bool HandleListKey(const QKeyEvent& key);
  void ApplyListColours();
  // StatusBox's red and the rings of the radios and check boxes, light or dark.
  void ApplyControlColours();

  // Folders from outside the window (folder_arrival.cpp).
  void AcceptFolderDrops();
  [[nodiscard]] bool HandleFolderDrag(QEvent* event);

  // Listing (listing_handlers.cpp).
  void OnBrowseClicked();
  void ChooseDirectoryPath(const Text& path);
  // What a chosen folder changes besides the rows, once they are shown.
  void ShowChosen(bool files);
  void OnFilterActivated(int index);
  void OnRefreshClicked();
  void OnIncludeHiddenClicked();
  void OnFilesCheckClicked();
  void OnFoldersCheckClicked();
  void ShowFilterItems();
  // Starts a listing apart from the window's thread (progress and 停止
  // when it takes long; no input meanwhile); when it has ended, its rows
  // are shown and, if they replaced the list, listed runs. Nothing without
  // a job. newFilterItems: FilterCombo starts again from the listing's items.
  struct ListingRun;
  void StartListing(std::unique_ptr<ListingJob> job, std::function<void()> listed = {},
                    bool newFilterItems = false);
  void EndListing();

  // Rules (rule_handlers.cpp).
  void RunReplacePass(bool triggeredByFindBox);
  void RunInsertPass();
  void RunDeletePass();
  void RunSequencePass();
  void ApplyPassOutcome(const PassOutcome& outcome);
  void OnChangeExtensionClicked();
  void OnPlainStyleClicked();
  void OnRenameStyleClicked();

  // Rows (row_handlers.cpp).
  [[nodiscard]] std::vector<int> SelectedRows() const;
  [[nodiscard]] QItemSelection RowRanges(const std::vector<int>& rows) const;
  void RunMove(RowMove move);
  void FollowMovedRows(const MoveOutcome& outcome, int currentRank);
  void OnRemoveSelectedClicked();
  void OnClearClicked();

  // Execution and modes (execution_handlers.cpp).
  struct BatchRun;
  // A control a batch or an undo disables, and whether it was enabled before.
  struct HeldControl {
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    bool enabled = false;
  };
  void OnExecuteClicked();
  void ShowBatchProgress();
  void EndBatch();
  // Disables the controls for a job; ExecuteButton's tooltip says what
  // runs meanwhile (why).
  [[nodiscard]] std::vector<HeldControl> HoldControls(const QString& why);
  void ReleaseControls(const std::vector<HeldControl>& held);
  // A close during a batch: asks, then lets the batch stop and closes.
  void CloseDuringBatch();
  // Asks every job to stop; with closing, the window closes once they have.
  void StopJobs(bool closing);
  void OnViewRecordsClicked();
  void SelectMode(const QString& caption);
  void OnAboutClicked();

  // The forecast and the undo (undo_handlers.cpp). Every change that can
  // alter what a batch will do ends in ShowForecast; a pass, which tells
  // the list itself, in ShowFailingRows.
  void BuildUndoAction();
  void ShowForecast();
  // ExecuteButton's tooltip: while the button is disabled, why (a job
  // holding it aside); else the rows the next batch will fail and those it
  // will not try.
  void ShowFailingRows();
  // Enables ExecuteButton when why is empty, else disables it for why: its
  // tooltip keeps the reason even after StatusBox has been emptied (a
  // notice's end, a mode switch).
  void BlockExecute(const QString& why);
  void UpdateUndoAction();
  // After work that freed a list's worth of memory: its pages go back to
  // the system once the window has been idle for kMemoryTrimDelayMs. Not at
  // once: the next listing or batch would fault the same pages in again.
  void GiveBackMemoryWhenIdle();
  struct UndoRun;
  void OnUndoTriggered();
  void StartUndo(std::unique_ptr<UndoJob> job);
  void ShowUndoProgress();
  // "历史" (history_dialog.cpp): the batches of this run and earlier ones.
  void OnHistoryTriggered();
  // What the latest read of the history file had to say, as a note.
  void ShowHistoryNote();
  // The history read when a folder has been chosen, on a thread of its own
  // (undo_handlers.cpp): a long history must not hold up the rows. Whatever
  // writes the history (a batch, an undo, 历史) waits for it first.
  struct HistoryReadRun;
  void StartHistoryRead();
  void EndHistoryRead(std::uint64_t generation);
  void FinishHistoryRead();
  void EndUndo();

  // The forecast's folder names, read on a thread of their own (folder_read.cpp).
  struct FolderRead {
    Text directory;
    std::uint64_t generation = 0;
  };
  struct FolderReadRun;
  void ReadFolderNamesApart();
  void StartFolderRead(const FolderRead& read);
  void EndFolderRead(const FolderReadRun* ended);

  WindowServices services_;
  RenameSession session_;
  // Declared after the session it shows, so that it goes first.
  std::unique_ptr<RenameTableModel> model_;
  TimedNotice* notice_ = nullptr;
  // Gives the heap's free pages back once the window has been idle a while
  // after a listing, a batch or an undo (see GiveBackMemoryWhenIdle).
  QTimer* memoryTrim_ = nullptr;
  static constexpr int kMemoryTrimDelayMs = 500;
  int progressDelayMs_ = 500;
  // The jobs, declared after the session they work on, so that they end
  // (their threads waited for) before it goes.
  std::unique_ptr<ListingRun> listingRun_;
  std::unique_ptr<BatchRun> batchRun_;
  std::unique_ptr<UndoRun> undoRun_;
  std::vector<std::unique_ptr<FolderReadRun>> folderReads_;  // the latest last
  std::unique_ptr<HistoryReadRun> historyRead_;
  std::uint64_t historyReads_ = 0;  // the latest history read's generation
  bool closeWhenIdle_ = false;                               // a close waits for the jobs to stop
  bool askingToClose_ = false;  // the question of a close during a batch is open
  QAction* undoAction_ = nullptr;
  QAction* historyAction_ = nullptr;

  QLabel* topLabel_ = nullptr;
  QLineEdit* directoryBox_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QComboBox* filterCombo_ = nullptr;
  QCheckBox* filesCheck_ = nullptr;
  QCheckBox* foldersCheck_ = nullptr;
  QCheckBox* includeHiddenCheck_ = nullptr;

  QTableView* listView_ = nullptr;  // RenameList
  QPushButton* moveToTopButton_ = nullptr;
  QPushButton* moveToBottomButton_ = nullptr;
  QPushButton* moveUpButton_ = nullptr;
  QPushButton* moveDownButton_ = nullptr;
  QPushButton* removeSelectedButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* aboutButton_ = nullptr;
  QPushButton* viewRecordsButton_ = nullptr;
  QPushButton* refreshButton_ = nullptr;

  QRadioButton* replaceModeRadio_ = nullptr;
  QRadioButton* insertModeRadio_ = nullptr;
  QRadioButton* deleteModeRadio_ = nullptr;
  QRadioButton* sequenceModeRadio_ = nullptr;

  QGroupBox* replaceGroup_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QLineEdit* replaceWithBox_ = nullptr;
  QCheckBox* ignoreCaseCheck_ = nullptr;
  QCheckBox* changeExtensionCheck_ = nullptr;

  QGroupBox* insertGroup_ = nullptr;
  QLineEdit* insertTextBox_ = nullptr;
  QLineEdit* insertPositionBox_ = nullptr;
  QCheckBox* appendCheck_ = nullptr;

  QGroupBox* deleteGroup_ = nullptr;
  QLineEdit* deleteCountBox_ = nullptr;
  QLineEdit* deletePositionBox_ = nullptr;
  QCheckBox* fromEndCheck_ = nullptr;

  QGroupBox* sequenceGroup_ = nullptr;
  QLineEdit* startNumberBox_ = nullptr;
  QLineEdit* incrementBox_ = nullptr;
  QRadioButton* originalAsPrefixRadio_ = nullptr;
  QRadioButton* originalAsSuffixRadio_ = nullptr;
  QRadioButton* renameStyleRadio_ = nullptr;
  QLabel* affixLabel_ = nullptr;
  QLineEdit* prefixBox_ = nullptr;
  QLineEdit* suffixBox_ = nullptr;

  PromoLink* promoLink_ = nullptr;
  QLineEdit* statusBox_ = nullptr;
  QPushButton* executeButton_ = nullptr;
  // Why ExecuteButton is disabled, outside a job; empty while it is enabled.
  QString executeBlocked_;
};

}  // namespace tolvane
