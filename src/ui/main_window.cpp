/*
 * Sets up the main window, ties its controls to their handlers and governs how it goes away while
 * work is running. The constructor builds the controls before it binds any event, since binding
 * needs them to exist. A close that meets a running job is ignored and turned into a request to
 * stop; when a listing ends, EndListing sees closeWhenIdle_ and calls close() again, which then
 * goes through. The destructor stops and waits for jobs itself, so it does not depend on a close
 * having come first.
 */
#include "ui/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "platform/desktop.h"
#include "ui/app_icon.h"
#include "ui/box_input.h"
#include "ui/caption_label.h"
#include "ui/promo_link.h"
#include "ui/rename_table_model.h"
#include "ui/timed_notice.h"
#include "ui/window_jobs.h"

namespace tolvane {

// The session is built from the member services_, not from the parameter, which has been moved
// from by then. This works because services_ is declared before session_ and members are
// initialised in that order.
MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      session_(services_.fileSystem, services_.currentTime) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Tolvane 1.0"));
  setWindowIcon(AppIcon());
  resize(568, 530);
  setMinimumSize(SmallestSize());
  // The places of the controls assume the classic 12-pixel GUI font.
  QFont guiFont = font();
  guiFont.setPixelSize(12);
  setFont(guiFont);

  // Group boxes first, so the mode radios that sit on their captions are on top.
  BuildReplaceGroup();
  BuildInsertGroup();
  BuildDeleteGroup();
  BuildSequenceGroup();
  BuildTopBar();
  BuildListAndButtons();
  BuildModeRadios();
  BuildBottomBar();
  BuildUndoAction();
  // Captions are fitted before the places are remembered, because resizing starts from the
  // remembered places and would otherwise undo the growth.
  FitCaptions();
  RememberPlaces();
  notice_ = new TimedNotice(statusBox_, this, services_.tickCount);
  memoryTrim_ = new QTimer(this);
  memoryTrim_->setSingleShot(true);
  memoryTrim_->setInterval(kMemoryTrimDelayMs);
  connect(memoryTrim_, &QTimer::timeout, this, [this] { services_.giveBackFreeMemory(); });
  // Bound after the builders, so that no value they put into a control runs a handler through
  // these connections.
  BindEvents();
  SetUpKeyboard();
  AcceptFolderDrops();
  ReadFolderNamesApart();
}

MainWindow::~MainWindow() {
  // Every job stops at its next entry or rename, and its thread is waited
  // for here, while everything its work refers to is still whole.
  StopJobs(false);
  // All the stops were requested above before the first wait, so the jobs wind down side by side
  // instead of one after another.
  listingRun_.reset();
  batchRun_.reset();
  undoRun_.reset();
  folderReads_.clear();
  // Children losing the focus while they are destroyed still raise their
  // events; none of them may reach a window that is already half gone.
  for (QObject* child : findChildren<QObject*>()) {
    // This also cuts the lambda connections, because BindEvents gives each of them this window as
    // its context object. A lambda connected without that context would survive here.
    child->disconnect(this);
    child->removeEventFilter(this);
  }
  // closeEvent makes the same call when it lets the window close, so it can run twice for one
  // window.
  notice_->Abandon();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The batch is tested before Busy(), which is also true during a batch: the other way round, a
  // batch would be stopped without the question.
  if (batchRun_) {
    // Closed once the batch has stopped, if the user says so.
    event->ignore();
    CloseDuringBatch();
    return;
  }
  if (session_.Busy()) {
    // A listing or an undo: closed once it has stopped.
    event->ignore();
    // Passing true sets closeWhenIdle_, so the close the user asked for is repeated once the job
    // has ended.
    StopJobs(true);
    return;
  }
  // A folder read ends at its next entry; the window need not wait for it.
  StopJobs(false);
  notice_->Abandon();
  QWidget::closeEvent(event);
}

// Only asks and returns at once; waiting is left to the caller or to the job's end.
void MainWindow::StopJobs(bool closing) {
  // Once set, the wish to close is not withdrawn by a later call with false.
  closeWhenIdle_ = closeWhenIdle_ || closing;
  if (listingRun_) listingRun_->job->Stop();
  if (batchRun_) batchRun_->job->Stop();
  if (undoRun_) undoRun_->job->Stop();
  for (const auto& read : folderReads_) read->stop.request_stop();
}

void MainWindow::BindEvents() {
  connect(browseButton_, &QPushButton::clicked, this, &MainWindow::OnBrowseClicked);
  // activated comes only from the user's choice, so setCurrentIndex in ShowFilterItems does not
  // start another listing.
  connect(filterCombo_, &QComboBox::activated, this, &MainWindow::OnFilterActivated);
  connect(refreshButton_, &QPushButton::clicked, this, &MainWindow::OnRefreshClicked);
  connect(includeHiddenCheck_, &QCheckBox::clicked, this, &MainWindow::OnIncludeHiddenClicked);
  // clicked is not raised by setChecked, so the two handlers can set each other's box without
  // calling each other in turn.
  connect(filesCheck_, &QCheckBox::clicked, this, &MainWindow::OnFilesCheckClicked);
  connect(foldersCheck_, &QCheckBox::clicked, this, &MainWindow::OnFoldersCheckClicked);

  connect(moveToTopButton_, &QPushButton::clicked, this, [this] { RunMove(RowMove::ToTop); });
  connect(moveToBottomButton_, &QPushButton::clicked, this, [this] { RunMove(RowMove::ToBottom); });
  connect(moveUpButton_, &QPushButton::clicked, this, [this] { RunMove(RowMove::Up); });
  connect(moveDownButton_, &QPushButton::clicked, this, [this] { RunMove(RowMove::Down); });
  connect(removeSelectedButton_, &QPushButton::clicked, this, &MainWindow::OnRemoveSelectedClicked);
  connect(clearButton_, &QPushButton::clicked, this, &MainWindow::OnClearClicked);
  connect(aboutButton_, &QPushButton::clicked, this, &MainWindow::OnAboutClicked);
  connect(executeButton_, &QPushButton::clicked, this, &MainWindow::OnExecuteClicked);
  connect(viewRecordsButton_, &QPushButton::clicked, this, &MainWindow::OnViewRecordsClicked);

  // clicked also comes when the radio is already checked, so SelectMode can be called for the mode
  // that is already on.
  connect(replaceModeRadio_, &QRadioButton::clicked, this,
          [this] { SelectMode(QStringLiteral("批量替换")); });
  connect(insertModeRadio_, &QRadioButton::clicked, this,
          [this] { SelectMode(QStringLiteral("批量插入")); });
  connect(deleteModeRadio_, &QRadioButton::clicked, this,
          [this] { SelectMode(QStringLiteral("批量删除")); });
  connect(sequenceModeRadio_, &QRadioButton::clicked, this,
          [this] { SelectMode(QStringLiteral("批量序号")); });

  // textChanged, unlike clicked, also follows a change made by code, so setText or clear on a
  // rule's box runs its pass too. The flag tells the replace pass which of its two boxes changed.
  connect(findBox_, &QLineEdit::textChanged, this, [this] { RunReplacePass(true); });
  connect(replaceWithBox_, &QLineEdit::textChanged, this, [this] { RunReplacePass(false); });
  connect(changeExtensionCheck_, &QCheckBox::clicked, this, &MainWindow::OnChangeExtensionClicked);

  // The passes take no parameters, so Qt drops the text or checked state that the signal carries.
  connect(insertTextBox_, &QLineEdit::textChanged, this, &MainWindow::RunInsertPass);
  connect(insertPositionBox_, &QLineEdit::textChanged, this, &MainWindow::RunInsertPass);
  connect(appendCheck_, &QCheckBox::clicked, this, &MainWindow::RunInsertPass);

  connect(deleteCountBox_, &QLineEdit::textChanged, this, &MainWindow::RunDeletePass);
  connect(deletePositionBox_, &QLineEdit::textChanged, this, &MainWindow::RunDeletePass);
  connect(fromEndCheck_, &QCheckBox::clicked, this, &MainWindow::RunDeletePass);

  connect(startNumberBox_, &QLineEdit::textChanged, this, &MainWindow::RunSequencePass);
  connect(incrementBox_, &QLineEdit::textChanged, this, &MainWindow::RunSequencePass);
  connect(prefixBox_, &QLineEdit::textChanged, this, &MainWindow::RunSequencePass);
  connect(suffixBox_, &QLineEdit::textChanged, this, &MainWindow::RunSequencePass);
  connect(originalAsPrefixRadio_, &QRadioButton::clicked, this, &MainWindow::OnPlainStyleClicked);
  connect(originalAsSuffixRadio_, &QRadioButton::clicked, this, &MainWindow::OnPlainStyleClicked);
  connect(renameStyleRadio_, &QRadioButton::clicked, this, &MainWindow::OnRenameStyleClicked);

  connect(promoLink_, &PromoLink::activated, this,
          [this](const Text& target) { services_.desktop.OpenUrl(target); });
}

// Each call restarts the single-shot timer, so work in quick succession gives memory back once:
// with a delay of 500 ms, calls at 0 and 300 ms lead to one timeout at about 800 ms.
void MainWindow::GiveBackMemoryWhenIdle() { memoryTrim_->start(); }

}  // namespace tolvane
