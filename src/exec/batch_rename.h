#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

#include "exec/batch_journal.h"
#include "list/rename_list.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

class HistoryWriter;

// What the batch did with one row, as its Result cell shows it; NotTried
// for a row a stop left while it waited for a row below it.
enum class RowResult : std::uint8_t { Succeeded, Failed, NotTried };

struct BatchOutcome {
  int succeeded = 0;
  int failed = 0;                // refused, or kept from the disk; withoutNewName apart
  int withoutNewName = 0;        // rows with an empty NewName: "失败" (NoNewName), never tried
  bool recordAttempted = false;  // at least one rename, so there were lines to record
  bool recordWritten = false;    // every line reached the record file, now on disk
  Text recordPath;
  // One per row in row order, up to the last row tried.
  std::vector<RowResult> rows;
  bool stopped = false;  // asked to stop before its last row
  // Why each failed row failed, in row order; a failed row's ResultNote is
  // its index here + 1.
  std::vector<RenameStatus> failures;
  // Each entry the batch moved, from the name it had to the one it has
  // now, in the order the moves ended; a rename to the identical name
  // succeeds but moves nothing and is left out, and an entry's steps
  // through a temporary name make one move.
  BatchJournal journal;
  // Every rename done, a cycle's steps through a temporary name apart:
  // one record line each.
  int renamesDone = 0;
  // Every rename of the journal reached the history (true without one).
  bool historyWritten = true;
};

// Asked just before a row's rename; false leaves the row "失败" (Declined)
// and the disk untouched. May be empty.
using RowCheck = std::function<bool(int row)>;

// The current local time; read once per record line.
using TimeSource = std::function<DateTime()>;

// Called now and then while a batch runs (every few rows and after the
// last one) on the batch's thread; may be empty. It may read the list (the
// rows up to done hold their Results) but must not change it. A row that
// waits for a row below it holds done back until it is renamed itself.
using BatchProgress = std::function<void(int done, int total)>;

// Renames directory+OriginalName to directory+NewName for every row and
// writes "成功" or "失败" into its Result. A row with an empty NewName is
// not tried: it reads "失败" for NoNewName, the disk untouched, and counts
// as withoutNewName, not as failed. Other names go to the file system
// unchecked: an existing or unsafe target is refused there, so the row
// fails and the batch goes on. OriginalName and NewName stay as they are.
// The rows go top to bottom, in the order RenameOrder gives: a row whose
// new name is the OriginalName of a row below that will move its entry
// away is renamed right after that row, and a cycle of such rows turns
// through a temporary name ("~tolvane-" and twelve hexadecimal digits),
// made in the directory with the rename that never replaces and tried
// again under another name when taken: a->b, b->a renames a->tmp, b->a,
// tmp->b. Between two rows that want one new name the upper one wins, and
// a name held by anything else (an entry no row moves, a row that fails)
// fails the row as it would at its own turn. A row that stepped aside and
// then cannot take its new name goes back to its own one where that is
// still free, else stays aside, with that name as its RenamedTo.
// The record file is opened before the first rename; each rename, a step
// aside included, appends its RecordLine (timed by now()) right after it is
// done, the batch's first one preceded by CR LF, so the file always holds a
// line for every rename done, in the order they were done. With no rename
// the record file is neither created nor touched. A record file that
// cannot be opened (a link, a FIFO, a device) or written (a full disk) gets
// no further line, and the renames go on.
// A row renamed by an earlier batch since the last listing or commit, or
// whose OriginalName a batch since then (this one included) has given to
// another row's entry (its own having gone meanwhile), is "失败", the disk
// untouched (AlreadyRenamed, SourceMissing); a row renamed now gets its
// NewName as RenamedTo, for the commit, and its entry's identity joins the
// journal: as one read of the directory gave it (at the batch's start, or
// beside the first renames of a large batch), once a LookUp after the first
// such rename agreed with the read, else by a LookUp after the rename. A
// read of the numbers alone after the renames finds the new names whose
// entry is not the one the read told (a source saved over after the read),
// and a LookUp of each of those gives the journal the entry renamed.
// Rows a->b (b free), c->d (d exists): rows {Succeeded, Failed}, journal
// a -> b alone. Rows a->b, b->c (c free): b->c, then a->b; both succeed.
// A stop asked for through stop is seen between rows, and inside a chain
// while no entry stands under a temporary name: the rename in flight
// finishes and is recorded, no further row is tried, and every row not
// tried gets an empty Result; the journal and the record hold exactly the
// renames done.
// With a stop after row 0 of a->b, c->d: rows {Succeeded}, Results
// {"成功", ""}, stopped.
// While it runs, the batch writes only the rows' Results and RenamedTo:
// OriginalName and NewName may be read from another thread meanwhile.
// With a history, each rename joins it as the batch goes (HistoryWriter),
// and the journal takes the history's id.
BatchOutcome BatchRename(const Text& directory, RenameList& list, FileSystem& fileSystem,
                         const TimeSource& now, const BatchProgress& progress = {},
                         const RowCheck& mayRename = {}, const std::stop_token& stop = {},
                         HistoryWriter* history = nullptr);

// Shows an error box naming the record file when the batch had something to
// record and the record could not be opened (a link, a FIFO, a device) or
// not all of it written; shows nothing otherwise, also for a refused
// record file when nothing was renamed.
void ReportBatchOutcome(const BatchOutcome& outcome, Desktop& desktop);

}  // namespace tolvane
