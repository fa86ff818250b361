#include "exec/batch_rename.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "exec/record.h"
#include "text/time_text.h"

namespace tolvane {
namespace detail {
constexpr int kProgressInterval = 256;

constexpr std::string_view kBatchStart = "\r\n";
constexpr std::string_view kErrorTitle = "\xB4\xED\xCE\xF3";  // 错误
// 重命名已完成，但记录文件写入失败：\r\n
constexpr std::string_view kRecordNotWritten =
    "\xD6\xD8\xC3\xFC\xC3\xFB\xD2\xD1\xCD\xEA\xB3\xC9\xA3\xAC\xB5\xAB\xBC\xC7\xC2\xBC\xCE\xC4"
    "\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC\xA3\xBA\r\n";

// Room for the batch's start and a record line for every row from first on,
// so the record text is allocated once however many rows succeed.
std::size_t BatchTextCapacity(const std::vector<RenameRow>& rows, std::size_t first) {
  std::size_t capacity = kBatchStart.size();
  for (std::size_t r = first; r < rows.size(); ++r) {
    capacity += RecordLineCapacity(rows[r].cells[Original], rows[r].cells[New]);
  }
  return capacity;
}

// The time text of the latest reading. A batch reads the clock for every
// line but most lines share their second, so the text is rebuilt only when
// the time moves on.
struct TimeTextCache {
  void Update(const DateTime& now) {
    if (valid && now.second == time.second && now.minute == time.minute && now.hour == time.hour &&
        now.day == time.day && now.month == time.month && now.year == time.year) {
      return;
    }
    time = now;
    text = TimeToText(now);
    valid = true;
  }

  bool valid = false;
  DateTime time;
  Text text;
};
}  // namespace detail

BatchOutcome BatchRename(const Text& directory, RenameList& list, FileSystem& fileSystem,
                         const TimeSource& now, const BatchProgress& progress) {
  BatchOutcome outcome;
  Text batch;
  detail::TimeTextCache timeText;
  const int total = list.RowCount();
  // Ends the renames however the loop is left.
  struct RenameScope {
    FileSystem& fileSystem;
    ~RenameScope() { fileSystem.EndRenames(); }
  } scope{fileSystem};
  fileSystem.BeginRenames(directory);
  for (int r = 0; r < total; ++r) {
    RenameRow& row = list.Rows()[static_cast<std::size_t>(r)];
    const Text& oldName = row.cells[Original];
    const Text& newName = row.cells[New];
    // An entry renamed since the last listing or commit is no longer named by
    // OriginalName: renaming from it again could move somebody else's file.
    const bool renamedBefore = !list.RenamedTo(r).empty();
    if (!renamedBefore && fileSystem.RenameEntry(directory, oldName, newName)) {
      list.SetRenamedTo(r, newName);
      if (outcome.succeeded == 0) {
        batch.reserve(detail::BatchTextCapacity(list.Rows(), static_cast<std::size_t>(r)));
        batch += detail::kBatchStart;
      }
      timeText.Update(now());
      AppendRecordLine(batch, timeText.text, oldName, newName);
      row.cells[Result] = kResultSucceeded;
      ++outcome.succeeded;
    } else {
      row.cells[Result] = kResultFailed;
      ++outcome.failed;
    }
    const int done = r + 1;
    if (progress && (done % detail::kProgressInterval == 0 || done == total)) {
      progress(done, total);
    }
  }
  if (outcome.succeeded == 0) return outcome;

  // Appended in place, never read back and rewritten: a file that cannot be
  // read must not lose its old records.
  outcome.recordAttempted = true;
  outcome.recordPath = fileSystem.RecordFilePath();
  outcome.recordWritten = fileSystem.AppendText(outcome.recordPath, batch);
  return outcome;
}

void ReportBatchOutcome(const BatchOutcome& outcome, Desktop& desktop) {
  if (!outcome.recordAttempted || outcome.recordWritten) return;
  Text message(detail::kRecordNotWritten);
  message += outcome.recordPath;
  desktop.ShowMessageBox(message, kMessageError, Text(detail::kErrorTitle));
}

}  // namespace tolvane
