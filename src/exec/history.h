#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "exec/batch_journal.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// The history: every batch's renames with the identities an undo checks,
// kept in a file of the program's own beside the record file, so a batch
// can be taken back after the program was closed. The record (jl.txt) is
// for people and stays as it is; the history is for the program.
//
// One line per fact, fields apart by a tab, each line ending in LF:
//   tolvane-history<TAB>1                                   the first line
//   B<TAB>id<TAB>YYYY-MM-DD HH:MM:SS<TAB>directory          a batch begins
//   R<TAB>id<TAB>old<TAB>new<TAB>volume<TAB>file<TAB>stamp<TAB>sure   one rename
//   U<TAB>id                                                the batch was taken back
// id is the batch's sixteen hexadecimal digits (a batch's lines need not
// follow each other: two programs may write at once); volume, file and
// stamp are the entry's identity in hexadecimal, sure 1 or 0 as it is. An undo that stops half way writes
// what it left as a batch of its own, before the U line of the one it
// took back, so that no crash loses a rename still to take back. In a field,
// '%', the tab, CR, LF and every other byte below 0x20 are written as '%'
// and two hexadecimal digits. As Text the lines are GB18030; the file holds
// them as UTF-8 (the platform converts).

inline constexpr std::string_view kHistoryFileName = "tolvane-history.txt";
inline constexpr std::string_view kHistoryFirstLine = "tolvane-history\t1\n";
// What the history keeps: the latest batches, as many as fit in both
// bounds, and always the latest one whole.
inline constexpr std::size_t kHistoryKeptBatches = 50;
inline constexpr std::size_t kHistoryKeptRenames = 200000;
// Renames a batch holds back before writing them to the history at once:
// what a batch killed on its way may leave out.
inline constexpr std::size_t kHistoryWriteEvery = 64;

// The history's path: the record file's, with the history's file name.
// HistoryPathBeside("/p/jl.txt", '/') == "/p/tolvane-history.txt"
[[nodiscard]] Text HistoryPathBeside(const Text& recordPath, char separator);

// One batch as the history tells it.
struct HistoryBatch {
  std::uint64_t id = 0;
  DateTime time;
  Text directory;
  std::size_t renames = 0;  // its renames the history holds
  bool undone = false;      // taken back (or left to a batch of what remained)
};

// What a read of the history found.
struct HistoryContents {
  std::vector<HistoryBatch> batches;  // in the order they began
  // Lines that could not be read: garbage, a torn last line, a rename of
  // no known batch. The readable batches are still given.
  bool damaged = false;
  // The first line names a later version: nothing was read.
  bool laterVersion = false;
  // Each readable line after the first: where it lies and its batch.
  struct Line {
    std::size_t start = 0;
    std::size_t size = 0;  // with its LF
    std::uint32_t batch = 0;
  };
  std::vector<Line> lines;
};

// Reads the history's text. An empty text is an empty history.
// ParseHistory("tolvane-history\t1\nB\t...").batches.size() == 1
[[nodiscard]] HistoryContents ParseHistory(std::string_view text);

// The history with its readable lines alone, of the batches that fit in
// the bounds (the latest ones): what replaces a damaged or a grown file.
[[nodiscard]] Text RewriteHistory(std::string_view text, const HistoryContents& contents);

// Whether the history has outgrown its bounds by enough to be rewritten:
// rewriting at the first batch over them would cost a rewrite per batch.
[[nodiscard]] bool HistoryWantsTrimming(const HistoryContents& contents);

// The renames of batch id, as the batch journalled them; nothing when the
// history holds none or it was taken back.
[[nodiscard]] std::optional<BatchJournal> HistoryJournal(std::string_view text,
                                                         const HistoryContents& contents,
                                                         std::uint64_t id);

// The line that says batch id was taken back.
// HistoryUndoneLine(0xAB) == "U\t00000000000000ab\n"
[[nodiscard]] Text HistoryUndoneLine(std::uint64_t id);

// The batches of a history file as the program starts to use it. A damaged
// file (lines that cannot be read, a later version) is set aside under a
// name of its own, never deleted, and its readable batches written anew;
// a file grown past its bounds is rewritten with the latest batches.
struct HistoryLoad {
  std::vector<HistoryBatch> batches;
  enum class Note : std::uint8_t {
    None,
    Unreadable,  // not a plain file, or it could not be read or set aside
    SetAside,    // damaged: now named asideName, the readable batches kept
  };
  Note note = Note::None;
  Text asideName;
};
[[nodiscard]] HistoryLoad LoadHistory(FileSystem& fileSystem, const Text& path);

// Tells the history that journal's batch was taken back, once rest (the
// renames a stop left) is a batch of its own there, with an id of its own,
// that this gives rest. False when the history could not be written.
bool NoteUndone(FileSystem& fileSystem, const Text& path, const BatchJournal& journal,
                BatchJournal& rest, const DateTime& time);

// A new batch's id: random, so that two programs never share one.
[[nodiscard]] std::uint64_t NewHistoryId();

// A batch's renames on their way into the history, written as the batch
// goes: every kHistoryWriteEvery renames whose identity is known are
// appended at once, so a batch cut short leaves all but the latest few in
// the history. The first rename also writes the batch's B line. A history
// that cannot be opened or written gets nothing more; the batch goes on.
// Threads: the batch's.
class HistoryWriter {
 public:
  HistoryWriter(FileSystem& fileSystem, Text path, std::uint64_t id, Text directory,
                DateTime time);
  // The journal's renames up to settled (whose identities are known) are
  // the history's; written when enough wait, or when final.
  void Add(const BatchJournal& journal, std::size_t settled, bool final = false);
  [[nodiscard]] std::uint64_t Id() const { return id_; }
  // The renames at entries (in order), whose identities the journal learned
  // only after the batch's renames, though the history may already hold
  // them as first told: written again, the later line holding.
  void Correct(const BatchJournal& journal, const std::vector<std::size_t>& entries);
  // Writes what waits and closes the file. True when every line reached it.
  bool Finish(const BatchJournal& journal);

 private:
  void Write();
  void AddLine(const BatchJournal& journal, std::size_t k);

  FileSystem& fileSystem_;
  Text path_;
  std::uint64_t id_;
  Text directory_;
  DateTime time_;
  std::unique_ptr<RecordFile> file_;
  bool failed_ = false;
  std::size_t written_ = 0;  // journal entries in lines so far
  std::size_t waiting_ = 0;  // of those, not yet appended
  Text lines_;
};

// Appends what a history file's reader or writer needs to the end of a
// line. Exposed for the tests.
void AppendHistoryField(Text& line, std::string_view field);

}  // namespace tolvane
