// The four rules' parameter controls: read the controls, run the pass, show
// its outcome.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_text.h"
#include "ui/main_window.h"
#include "ui/rename_table_model.h"
#include "ui/timed_notice.h"

namespace tolvane {

// All four passes end here. Written rows and status are handled separately, so a pass that is
// Invalid but still wrote rows refreshes the list as well as blocking execution.
void MainWindow::ApplyPassOutcome(const PassOutcome& outcome) {
  if (outcome.rowsWritten) {
    model_->NewNamesWritten();
    ShowFailingRows();
  }
  switch (outcome.status) {
    // Leaves the status box and the execute block as an earlier pass set them.
    case PassOutcome::Status::Untouched:
      return;
    case PassOutcome::Status::Valid:
      statusBox_->clear();
      // An empty reason lifts the block, and the button's tooltip goes back to the row counts.
      BlockExecute({});
      return;
    case PassOutcome::Status::Invalid:
      statusBox_->setText(ToQString(outcome.message));
      BlockExecute(ToQString(outcome.message));
      return;
  }
}

void MainWindow::RunReplacePass(bool triggeredByFindBox) {
  ReplaceSettings settings;
  settings.modeChecked = replaceModeRadio_->isChecked();
  // A box edited while another rule's radio is checked stops here, so it cannot overwrite that
  // rule's proposals.
  if (!settings.modeChecked) return;
  settings.find = FromQString(findBox_->text());
  settings.replaceWith = FromQString(replaceWithBox_->text());
  settings.ignoreCase = ignoreCaseCheck_->isChecked();
  settings.changeExtension = changeExtensionCheck_->isChecked();
  const auto trigger =
      triggeredByFindBox ? ReplaceTrigger::FindBox : ReplaceTrigger::ReplaceWithBox;
  ApplyPassOutcome(session_.ApplyRule(settings, trigger));
}

void MainWindow::RunInsertPass() {
  InsertSettings settings;
  settings.modeChecked = insertModeRadio_->isChecked();
  if (!settings.modeChecked) return;
  settings.text = FromQString(insertTextBox_->text());
  // Goes on as typed: nothing here parses or range-checks it, so an empty or non-numeric box
  // reaches ApplyRule unchanged.
  settings.positionText = FromQString(insertPositionBox_->text());
  settings.append = appendCheck_->isChecked();
  ApplyPassOutcome(session_.ApplyRule(settings));
}

void MainWindow::RunDeletePass() {
  DeleteSettings settings;
  settings.modeChecked = deleteModeRadio_->isChecked();
  if (!settings.modeChecked) return;
  settings.countText = FromQString(deleteCountBox_->text());
  settings.positionText = FromQString(deletePositionBox_->text());
  settings.fromEnd = fromEndCheck_->isChecked();
  ApplyPassOutcome(session_.ApplyRule(settings));
}

void MainWindow::RunSequencePass() {
  SequenceSettings settings;
  settings.modeChecked = sequenceModeRadio_->isChecked();
  if (!settings.modeChecked) return;
  settings.startText = FromQString(startNumberBox_->text());
  settings.incrementText = FromQString(incrementBox_->text());
  // With neither of these two radios checked, the style falls through to Rename.
  if (originalAsPrefixRadio_->isChecked())
    settings.style = SequenceStyle::OriginalAsPrefix;
  else if (originalAsSuffixRadio_->isChecked())
    settings.style = SequenceStyle::OriginalAsSuffix;
  else
    settings.style = SequenceStyle::Rename;
  settings.prefix = FromQString(prefixBox_->text());
  settings.suffix = FromQString(suffixBox_->text());
  ApplyPassOutcome(session_.ApplyRule(settings));
}

void MainWindow::OnChangeExtensionClicked() {
  // Disabling the box keeps its text, and RunReplacePass still reads it along with the
  // changeExtension flag.
  findBox_->setEnabled(!changeExtensionCheck_->isChecked());
}

void MainWindow::OnPlainStyleClicked() {
  affixLabel_->hide();
  prefixBox_->hide();
  suffixBox_->hide();
  // The hidden boxes keep their text and the pass still reads both; the style sent along tells
  // ApplyRule which kind of name is wanted.
  RunSequencePass();
}

// Unlike OnPlainStyleClicked this runs no pass, so the list is marked stale instead of being
// rewritten.
void MainWindow::OnRenameStyleClicked() {
  affixLabel_->show();
  prefixBox_->show();
  suffixBox_->show();
  // The proposals stay as they are until a box changes; say so in the list.
  model_->SetStale(RenameTableModel::Staleness::Style);
  notice_->Show(QStringLiteral("前缀、后缀若不需要请留空"));
}

}  // namespace tolvane
