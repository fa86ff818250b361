/*
 * Lays the batches out as table rows and passes on the wish to take one of them back. The
 * constructor fills the table together with ids_ and undoable_, which share the table's row index;
 * the selection handler and the undo button look up the current row there. canUndo is asked only
 * while the rows are built, so the states are those of the moment the dialog was made. The dialog
 * undoes nothing itself: it closes and emits the batch's id.
 */
#include "ui/history_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace tolvane {
namespace {

// The order must match the header labels set in the constructor; kColumnCount comes last so that
// it equals the number of columns.
enum HistoryColumn { kFolderColumn, kTimeColumn, kCountColumn, kStateColumn, kColumnCount };

// The flags leave out ItemIsEditable, so a cell can be selected but not typed into. The table owns
// the item once setItem has taken it.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

}  // namespace

QString HistoryTimeText(const DateTime& time) {
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(time.year, 4, 10, QLatin1Char('0'))
      .arg(time.month, 2, 10, QLatin1Char('0'))
      .arg(time.day, 2, 10, QLatin1Char('0'))
      .arg(time.hour, 2, 10, QLatin1Char('0'))
      .arg(time.minute, 2, 10, QLatin1Char('0'))
      .arg(time.second, 2, 10, QLatin1Char('0'));
}

HistoryDialog::HistoryDialog(QWidget* window, const std::vector<HistoryBatch>& batches,
                             const std::function<bool(std::uint64_t)>& canUndo)
    : QDialog(window) {
  setObjectName(QStringLiteral("HistoryDialog"));
  setWindowTitle(QStringLiteral("历史"));
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);

  table_ = new QTableWidget(static_cast<int>(batches.size()), kColumnCount, this);
  table_->setObjectName(QStringLiteral("HistoryTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("文件夹"), QStringLiteral("时间"),
                                     QStringLiteral("已重命名"), QStringLiteral("状态")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(kFolderColumn, QHeaderView::Stretch);
  int row = 0;
  // Walks the vector backwards: with ids 1, 2, 3, row 0 shows batch 3. ids_ and undoable_ must
  // grow once per row, in the same order, or a row would undo another batch.
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch, ++row) {
    const bool undoable = canUndo(batch->id);
    ids_.push_back(batch->id);
    undoable_.push_back(undoable);
    table_->setItem(row, kFolderColumn, Cell(ToQString(batch->directory)));
    table_->setItem(row, kTimeColumn, Cell(HistoryTimeText(batch->time)));
    table_->setItem(row, kCountColumn, Cell(QString::number(batch->renames)));
    // An undone batch is named so whatever canUndo answered; only then does the answer choose
    // between ready and waiting for newer batches.
    table_->setItem(row, kStateColumn,
                    Cell(batch->undone ? QStringLiteral("已撤销")
                                       : undoable ? QStringLiteral("可撤销")
                                                  : QStringLiteral("待较新的批次撤销后")));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(kFolderColumn, QHeaderView::Stretch);

  undoButton_ = new QPushButton(QStringLiteral("撤销此批次"), this);
  undoButton_->setObjectName(QStringLiteral("HistoryUndoButton"));
  undoButton_->setEnabled(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->addButton(undoButton_, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(undoButton_, &QPushButton::clicked, this, [this] {
    const int row = table_->currentRow();
    // currentRow() is -1 when there is no current row, so it is tested before it becomes an index.
    if (row < 0 || !undoable_[static_cast<std::size_t>(row)]) return;
    // The id is copied out before accept(), which closes the dialog. WA_DeleteOnClose deletes it
    // later from the event loop, so the signal can still be emitted here.
    const quint64 id = ids_[static_cast<std::size_t>(row)];
    accept();
    emit UndoAsked(id);
  });
  // Connected before a row is selected below, since that selection is what first enables the undo
  // button.
  connect(table_, &QTableWidget::itemSelectionChanged, this, &HistoryDialog::SelectionChanged);

  auto* empty = new QLabel(QStringLiteral("还没有可以撤销的批次。"), this);
  empty->setObjectName(QStringLiteral("HistoryEmptyLabel"));
  empty->setVisible(batches.empty());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(640, 360);
  // The newest batch that can be taken back is where the keyboard starts.
  for (std::size_t k = 0; k < undoable_.size(); ++k) {
    // Rows run newest first, so the search ends at the first match. With no match no row is
    // selected here and the button stays disabled.
    if (undoable_[k]) {
      table_->selectRow(static_cast<int>(k));
      break;
    }
  }
}

void HistoryDialog::SelectionChanged() {
  const int row = table_->currentRow();
  const bool undoable = row >= 0 && undoable_[static_cast<std::size_t>(row)];
  undoButton_->setEnabled(undoable);
  // The tip explains a disabled button only when a row is current; without one there is no batch
  // to explain.
  undoButton_->setToolTip(undoable || row < 0 ? QString()
                                              : QStringLiteral("只能撤销每个文件夹最新的批次"));
}

}  // namespace tolvane
