/*
 * Turns the session's rows into what the list shows: text, marks, tooltips and results. data()
 * keeps no copies of names; it reads the session at each call, except that results come from the
 * batch board while one is set, and the forecast is then left unread. The remaining state is
 * small: the stale flag, the mark colours and the rows an undo has taken back. Since the model
 * cannot see the session change, each change has to be followed by the matching notification, and
 * a move or replacement of rows has to sit between its Begin and End calls.
 */
#include "ui/rename_table_model.h"

#include <QColor>

#include "platform/qt/qt_text.h"

namespace tolvane {
namespace {

// The words for why a rename cannot be done, the same whether the forecast
// expects it or a batch met it; empty where the file system's own words
// are wanted (Other) or none are (None, Declined).
QString WordsFor(RenameFault fault) {
  // With no default, a compiler can warn when a new fault has no words; the return after the
  // switch covers values outside the enum.
  switch (fault) {
    case RenameFault::None:
    case RenameFault::Declined:
    case RenameFault::Other:
      return {};
    case RenameFault::TargetExists:
      return QStringLiteral("目标已存在");
    case RenameFault::SourceMissing:
      return QStringLiteral("原名已不存在");
    case RenameFault::NoPermission:
      return QStringLiteral("没有权限");
    case RenameFault::InvalidName:
      return QStringLiteral("名称无效");
    case RenameFault::NameTooLong:
      return QStringLiteral("名称过长");
    case RenameFault::InUse:
      return QStringLiteral("文件正被使用");
    case RenameFault::AlreadyRenamed:
      return QStringLiteral("已在上次执行中重命名");
    case RenameFault::LeftAside:
      return QStringLiteral("未能改为新名，已留在临时名");
    case RenameFault::NoNewName:
      return QStringLiteral("没有新名");
    case RenameFault::ProgramFile:
      return QStringLiteral("本程序的记录文件，不能重命名");
    case RenameFault::FolderEmptied:
      return QStringLiteral("此文件系统改名文件夹会丢失其中的文件，未改名");
  }
  return {};
}

// Why a row will fail, as its NewName cell's tooltip says it.
QString CauseOf(const RowForecast& forecast) {
  // Verdicts are turned into faults so that a forecast and a finished batch explain the same cause
  // in the same words. TakenByEarlierRow gives an empty text here; NewNameTooltip handles it
  // before calling this.
  switch (forecast.verdict) {
    case ForecastVerdict::Succeeds:
      return {};
    case ForecastVerdict::AlreadyRenamed:
      return WordsFor(RenameFault::AlreadyRenamed);
    case ForecastVerdict::NoNewName:
      return WordsFor(RenameFault::NoNewName);
    case ForecastVerdict::InvalidName:
      return WordsFor(RenameFault::InvalidName);
    case ForecastVerdict::NameTooLong:
      return WordsFor(RenameFault::NameTooLong);
    case ForecastVerdict::SourceMissing:
      return WordsFor(RenameFault::SourceMissing);
    case ForecastVerdict::TargetExists:
      return WordsFor(RenameFault::TargetExists);
    case ForecastVerdict::ProgramFile:
      return WordsFor(RenameFault::ProgramFile);
    case ForecastVerdict::FolderEmptied:
      return WordsFor(RenameFault::FolderEmptied);
    case ForecastVerdict::TakenByEarlierRow:
      break;  // names the other row, which only the list knows
  }
  return {};
}

// Why a batch failed a row, as its Result cell's tooltip says it.
QString CauseOf(const RenameStatus& failure, const RenameSession& session) {
  // Other has no words of its own, so the system code kept with the failure is turned into a
  // message.
  if (failure.fault != RenameFault::Other) return WordsFor(failure.fault);
  return ToQString(session.SystemMessage(failure.systemCode));
}

// What a stale NewName tells on hovering.
QString StaleHint(RenameTableModel::Staleness stale) {
  switch (stale) {
    case RenameTableModel::Staleness::Style:
      return QStringLiteral("新名仍是上一种样式，修改编号头、增量、前缀或后缀后更新");
    case RenameTableModel::Staleness::Order:
      return QStringLiteral("行已移动，编号仍按原来的顺序，修改编号头、增量、前缀或后缀后重新编号");
    case RenameTableModel::Staleness::None:
      break;
  }
  return {};
}

}  // namespace

MarkColours MarkColoursOn(const QColor& ground) {
  // lightnessF runs from 0 to 1, and exactly 0.5 counts as light. White (1.0) gets the dark set; a
  // ground of (30, 30, 30), about 0.12, gets the light one. The order is failure, done, success.
  if (ground.lightnessF() >= 0.5) return {QColor(176, 0, 0), QColor(96, 96, 96), QColor(0, 110, 0)};
  return {QColor(255, 128, 128), QColor(176, 176, 176), QColor(120, 215, 120)};
}

// The session is held by reference and must outlive the model. The marks suit a white ground until
// SetGround is called.
RenameTableModel::RenameTableModel(RenameSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session), marks_(MarkColoursOn(Qt::white)) {}

int RenameTableModel::rowCount(const QModelIndex& parent) const {
  // A table has no rows beneath a cell, so a valid parent gets 0, as in columnCount.
  return parent.isValid() ? 0 : RowCount();
}

int RenameTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant RenameTableModel::data(const QModelIndex& index, int role) const {
  // Turns away an invalid index, one of another model and one out of range. The lookups below use
  // the row without checking it again.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const RenameList& list = session_.List();
  const auto column = static_cast<Column>(index.column());
  if (role == Qt::DisplayRole) {
    if (column == Column::Result) return ToQString(ResultWord(OutcomeOf(index.row())));
    return ToQString(list.CellText(index.row(), column));
  }
  if (role == Qt::ToolTipRole && column != Column::Result) {
    const QVariant cut =
        CutTextTooltip(textFits_, index, ToQString(list.CellText(index.row(), column)));
    // The forecast must not be read during a batch, so a New cell then explains only a cut name.
    if (column != Column::New || batch_ != nullptr) return cut;
    return NewNameTooltip(index, cut);
  }
  if (role == Qt::ToolTipRole) {
    // The reasons are the session's, which a running batch has to itself.
    if (batch_ != nullptr) return {};
    const auto failure = session_.FailureOf(index.row());
    if (!failure) return {};
    // Where the entry was left: the name its row now stands for.
    if (failure->fault == RenameFault::LeftAside)
      return CauseOf(*failure, session_) +
             QStringLiteral("“%1”").arg(ToQString(session_.List().RenamedTo(index.row())));
    return CauseOf(*failure, session_);
  }
  if (role == Qt::ForegroundRole && column == Column::New) {
    // stale_ is the model's own and can be read during a batch; the forecast cannot, so failures
    // go unmarked until it ends.
    if (batch_ != nullptr) return stale_ != Staleness::None ? QVariant(marks_.done) : QVariant();
    const RowForecast& forecast = session_.ForecastOf(index.row());
    // A row with nothing proposed is no failure: its placeholder is grey.
    if (forecast.Done() || forecast.Unnamed()) return marks_.done;
    // The order of these tests is the priority: done or unnamed first, then failure, then stale.
    // An outdated name that would also fail is therefore shown as a failure, not muted.
    if (forecast.Fails()) return marks_.failure;
    if (stale_ != Staleness::None) return marks_.done;
    return {};
  }
  if (role == Qt::ForegroundRole && column == Column::Result) {
    switch (OutcomeOf(index.row())) {
      case RowOutcome::Renamed:
        return marks_.success;
      case RowOutcome::Failed:
      // An unnamed row counts as a failure once a batch has given it that result, although its New
      // cell is only muted.
      case RowOutcome::Unnamed:
        return marks_.failure;
      case RowOutcome::None:
        break;
    }
    return {};
  }
  if (role == Qt::TextAlignmentRole) {
    switch (index.column()) {
      case ColumnIndex(Column::New):
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      case ColumnIndex(Column::Result):
        return QVariant::fromValue(Qt::AlignCenter);
      default:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant RenameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnIndex(Column::Original):
      return QStringLiteral("原名");
    case ColumnIndex(Column::New):
      return QStringLiteral("新名");
    case ColumnIndex(Column::Result):
      return QStringLiteral("结果");
    default:
      return {};
  }
}

Qt::ItemFlags RenameTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Call this after the session's rows have moved, since views read the rows again on layoutChanged.
// newRowOf is indexed by the old row and needs an entry for every row that has a persistent index.
// With rows 0 and 1 swapped it is {1, 0}, and a selection on row 0 follows its pair to row 1.
void RenameTableModel::EndRowsMoved(const std::vector<int>& newRowOf) {
  if (!newRowOf.empty()) {
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
      to.append(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    }
    // Both lists are in the same order, so each old index is paired with its new one in a single
    // step.
    changePersistentIndexList(from, to);
  }
  // Sent even when nothing moved, because BeginRowsMoved has already announced a change and views
  // wait for its end.
  emit layoutChanged({}, VerticalSortHint);
}

// Builds up to three lines: the cause, the stale hint, the whole name. A clashing name that is
// also stale and cut short shows all three.
QVariant RenameTableModel::NewNameTooltip(const QModelIndex& index, const QVariant& cut) const {
  const RowForecast& forecast = session_.ForecastOf(index.row());
  QStringList lines;
  if (forecast.verdict == ForecastVerdict::TakenByEarlierRow) {
    // By the other row's name: the list shows no row numbers.
    lines << QStringLiteral("与“%1”的新名相同")
                 .arg(ToQString(session_.List().CellText(forecast.earlierRow, Column::Original)));
  } else if (forecast.Fails()) {
    lines << CauseOf(forecast);
  }
  // A row already done gets no hint, as its name is not waiting for the next pass.
  if (stale_ != Staleness::None && !forecast.Done()) lines << StaleHint(stale_);
  // The causes first; a name cut short by its column follows it whole.
  if (cut.isValid()) lines << cut.toString();
  // An invalid value means no tooltip at all.
  if (lines.isEmpty()) return {};
  return lines.join(QLatin1Char('\n'));
}

RowOutcome RenameTableModel::OutcomeOf(int row) const {
  // The board comes first, then the undo's marks, then the list. takenBack_ is empty outside an
  // undo, so the test for that keeps the lookup within range.
  if (batch_ != nullptr) return batch_->OutcomeAt(row);
  if (!takenBack_.empty() && takenBack_[static_cast<std::size_t>(row)]) return RowOutcome::None;
  return session_.List().Outcome(row);
}

void RenameTableModel::ShowTakenBack(int row) {
  if (row < 0 || row >= RowCount()) return;
  // The first call of an undo makes room for all rows, with the new entries false; later calls
  // keep the marks already set.
  takenBack_.resize(static_cast<std::size_t>(RowCount()));
  takenBack_[static_cast<std::size_t>(row)] = true;
  const QModelIndex cell = index(row, ColumnIndex(Column::Result));
  emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ForegroundRole});
}

void RenameTableModel::ShowBatch(const BatchBoard* board) {
  // Only the pointer is kept, so the board must live until ShowBatch(nullptr).
  batch_ = board;
  // The New column's marks come and go with the forecast.
  ForecastChanged();
}

void RenameTableModel::BatchRowsDone(int first, int last) {
  // last is exclusive: 3 and 5 announce rows 3 and 4. An empty range must stop here, or last - 1
  // would lie before first.
  if (first >= last) return;
  emit dataChanged(index(first, ColumnIndex(Column::Result)),
                   index(last - 1, ColumnIndex(Column::Result)),
                   {Qt::DisplayRole, Qt::ForegroundRole});
}

void RenameTableModel::SetGround(const QColor& ground) {
  // Stored even when the list is empty, so rows added later are drawn in the right colours.
  marks_ = MarkColoursOn(ground);
  if (RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(RowCount() - 1, kColumnCount - 1), {Qt::ForegroundRole});
}

void RenameTableModel::SetStale(Staleness stale) {
  // Setting the same state again sends nothing, which spares the views a needless update of the
  // column.
  if (stale == stale_) return;
  stale_ = stale;
  ForecastChanged();
}

void RenameTableModel::ColumnChanged(Column column) {
  // An empty list has no last row: RowCount() - 1 would be -1 and give an invalid index. The other
  // whole-column notifications check this too.
  if (RowCount() == 0) return;
  emit dataChanged(index(0, ColumnIndex(column)), index(RowCount() - 1, ColumnIndex(column)),
                   {Qt::DisplayRole, Qt::ForegroundRole});
}

void RenameTableModel::NewNamesWritten() {
  // Cleared directly, not through SetStale, which would send a second notification for the same
  // column.
  stale_ = Staleness::None;
  if (RowCount() == 0) return;
  emit dataChanged(index(0, ColumnIndex(Column::New)),
                   index(RowCount() - 1, ColumnIndex(Column::New)),
                   {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
}

// The display role is left out because the names themselves stay as they are; NewNamesWritten is
// the call for new text.
void RenameTableModel::ForecastChanged() {
  if (RowCount() == 0) return;
  emit dataChanged(index(0, ColumnIndex(Column::New)),
                   index(RowCount() - 1, ColumnIndex(Column::New)),
                   {Qt::ForegroundRole, Qt::ToolTipRole});
}

// Suits changed text in rows that stay in place. dataChanged cannot announce a different number of
// rows; that takes BeginRowsReplaced and EndRowsReplaced.
void RenameTableModel::AllCellsChanged() {
  if (RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(RowCount() - 1, kColumnCount - 1), {Qt::DisplayRole});
}

}  // namespace tolvane
