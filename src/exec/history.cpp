/*
 * Keeps an append-only, tab-separated log of rename batches and turns it back into journals from
 * which a batch can be undone. LoadHistory reads the log at start, and ParseHistory records where
 * each accepted line lies in the text, so RewriteHistory and HistoryJournal must be given the same
 * text those contents came from. HistoryWriter gathers a running batch's renames through Add and
 * Correct and needs Finish at the end to write what still waits. NoteUndone closes the circle: it
 * logs what an undo left over as a batch of its own, then marks the old batch as taken back.
 */
#include "exec/history.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tolvane {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kFirstLinePrefix = "tolvane-history\t";

// Highest digit first: 0xAB with two digits shifts by 4 for 'a', then by 0 for 'b'. Digits above
// the asked width are dropped.
void AppendHex(Text& line, std::uint64_t value, int digits) {
  for (int digit = digits - 1; digit >= 0; --digit)
    line += kHexDigits[(value >> (4 * digit)) & 0xF];
}

void AppendHex(Text& line, std::uint64_t value) {
  // Starts at one so that zero gives "0". The limit of 16 also keeps the shift below 64, which
  // would be undefined: 0x1a0 still has bits left after shifts of 4 and 8 but none after 12, so it
  // takes three digits.
  int digits = 1;
  while (digits < 16 && (value >> (4 * digits)) != 0) ++digits;
  AppendHex(line, value, digits);
}

void AppendNumber(Text& line, std::uint64_t value, int width = 0) {
  // Room enough for any 64-bit value, which has at most twenty decimal digits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // Pads on the left only: 7 at width 2 becomes "07", while a number wider than width is written
  // whole.
  for (auto size = end - digits; size < width; ++size) line += '0';
  line.append(digits, end);
}

template <typename Number>
[[nodiscard]] bool ParseNumber(std::string_view field, Number& value, int base = 10) {
  // Sixteen characters are the longest hexadecimal form of a 64-bit value, so no longer field can
  // be one of the history's numbers.
  if (field.empty() || field.size() > 16) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  // The whole field must be used up: from_chars alone would accept "12x" as 12.
  return error == std::errc() && end == field.data() + field.size();
}

// A field as written, or nothing when its escapes are broken.
[[nodiscard]] std::optional<Text> Unescape(std::string_view field) {
  Text text;
  text.reserve(field.size());
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] != '%') {
      text += field[at];
      continue;
    }
    unsigned value = 0;
    // Both digits must lie inside the field: in "%4" at is 0 and the size 2, so it is refused,
    // while "%09" passes and gives a tab.
    if (at + 2 >= field.size() || !ParseNumber(field.substr(at + 1, 2), value, 16))
      return std::nullopt;
    text += static_cast<char>(value);
    // Steps over the two digits; the loop's own increment steps over the '%'.
    at += 2;
  }
  return text;
}

// Whether Unescape would read field.
[[nodiscard]] bool EscapesRead(std::string_view field) {
  // Resumes three bytes on, past the escape just checked. This must accept exactly what Unescape
  // accepts, since HistoryJournal dereferences Unescape's result on the strength of this check.
  for (std::size_t at = field.find('%'); at != std::string_view::npos; at = field.find('%', at + 3)) {
    unsigned value = 0;
    if (at + 2 >= field.size() || !ParseNumber(field.substr(at + 1, 2), value, 16)) return false;
  }
  return true;
}

// The fields of one line (without its LF), apart by tabs: no line of the
// history has more than eight, so a ninth marks a line that is none.
struct Fields {
  explicit Fields(std::string_view line) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      // Reached only when a tab followed the eighth field. The count becomes nine without storing
      // anything, so every exact size test in ParseHistory fails for such a line.
      if (count == field.size()) {
        ++count;
        return;
      }
      // For the last field tab is npos, and substr cuts the oversized length down to the end of
      // the line. A line ending in a tab thus gets an empty last field.
      field[count++] = line.substr(start, tab - start);
      if (tab == std::string_view::npos) return;
      start = tab + 1;
    }
  }
  [[nodiscard]] std::size_t size() const { return count; }
  const std::string_view& operator[](std::size_t k) const { return field[k]; }

  // Views into the line given to the constructor, so that text must outlive them. ParseHistory and
  // HistoryJournal also rely on neighbouring fields lying in one buffer when they join them into a
  // key.
  std::array<std::string_view, 8> field{};
  std::size_t count = 0;
};

// "YYYY-MM-DD HH:MM:SS"
[[nodiscard]] bool ParseTime(std::string_view field, DateTime& time) {
  // The size is tested first, which makes the fixed positions below valid to index.
  if (field.size() != 19 || field[4] != '-' || field[7] != '-' || field[10] != ' ' ||
      field[13] != ':' || field[16] != ':')
    return false;
  return ParseNumber(field.substr(0, 4), time.year) &&
         ParseNumber(field.substr(5, 2), time.month) &&
         ParseNumber(field.substr(8, 2), time.day) &&
         ParseNumber(field.substr(11, 2), time.hour) &&
         ParseNumber(field.substr(14, 2), time.minute) &&
         ParseNumber(field.substr(17, 2), time.second);
}

// Writes the fixed layout ParseTime reads: {2015, 5, 26, 2, 27, 39} becomes "2015-05-26 02:27:39".
// A negative year is written as 0000, since the cast to unsigned would turn it into a huge number.
void AppendTime(Text& line, const DateTime& time) {
  AppendNumber(line, static_cast<std::uint64_t>(std::max(time.year, 0)), 4);
  line += '-';
  AppendNumber(line, static_cast<std::uint64_t>(time.month), 2);
  line += '-';
  AppendNumber(line, static_cast<std::uint64_t>(time.day), 2);
  line += ' ';
  AppendNumber(line, static_cast<std::uint64_t>(time.hour), 2);
  line += ':';
  AppendNumber(line, static_cast<std::uint64_t>(time.minute), 2);
  line += ':';
  AppendNumber(line, static_cast<std::uint64_t>(time.second), 2);
}

// The full sixteen digits are required, leading zeros included, as AppendHex(line, id, 16) writes
// them.
[[nodiscard]] bool ParseId(std::string_view field, std::uint64_t& id) {
  return field.size() == 16 && ParseNumber(field, id, 16);
}

// Calls take(kind, fields, start, size) for every whole line after the
// first; a line without its LF (torn) is left out and makes the text damaged.
template <typename Take>
void ForEachLine(std::string_view text, bool& damaged, Take take) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      damaged = true;
      return;
    }
    // The line goes out without its LF, but start and size cover it, so a caller can copy the line
    // whole. For "ab\ncd" there is one call, with start 0 and size 3, and then the text counts as
    // damaged.
    take(text.substr(start, end - start), start, end + 1 - start);
    start = end + 1;
  }
}

}  // namespace

// Escaping the tab as %09, LF as %0a and '%' itself as %25 is what lets a line be split at raw
// tabs and LFs and Unescape restore the name. The cast to unsigned matters: where char is signed,
// bytes from 0x80 up would compare as negative and be escaped too.
void AppendHistoryField(Text& line, std::string_view field) {
  for (const char byte : field) {
    // No GB18030 trail byte lies below 0x30, so escaping bytes cuts no character.
    if (static_cast<unsigned char>(byte) < 0x20 || byte == '%') {
      line += '%';
      AppendHex(line, static_cast<unsigned char>(byte), 2);
    } else {
      line += byte;
    }
  }
}

Text HistoryPathBeside(const Text& recordPath, char separator) {
  // The separator stays with the directory part; a path without one gives the bare file name.
  const std::size_t cut = recordPath.rfind(separator);
  Text path = cut == Text::npos ? Text() : recordPath.substr(0, cut + 1);
  path += kHistoryFileName;
  return path;
}

HistoryContents ParseHistory(std::string_view text) {
  HistoryContents contents;
  // The right prefix without exactly the known first line, such as version 10, stops the read
  // before any line is judged. Text lacking the prefix goes on and is judged line by line.
  if (text.starts_with(kFirstLinePrefix) && !text.starts_with(kHistoryFirstLine)) {
    contents.laterVersion = true;
    return contents;
  }
  std::unordered_map<std::uint64_t, std::uint32_t> batchOf;
  // Holds views into text, which stays in place for the whole parse.
  std::unordered_set<std::string_view> renamesSeen;
  ForEachLine(text, contents.damaged, [&](std::string_view line, std::size_t start,
                                          std::size_t size) {
    // A first line again: two programs each began the file.
    if (line.size() + 1 == kHistoryFirstLine.size() && text.substr(start, size) == kHistoryFirstLine)
      return;
    const Fields fields(line);
    std::uint64_t id = 0;
    if (fields.size() < 2 || fields[0].size() != 1 || !ParseId(fields[1], id)) {
      contents.damaged = true;
      return;
    }
    // Looked up before the line is judged: a B line needs an id not seen yet, while R and U lines
    // need one whose B line came earlier.
    const auto known = batchOf.find(id);
    bool read = false;
    switch (fields[0][0]) {
      case 'B': {
        HistoryBatch batch;
        batch.id = id;
        std::optional<Text> directory;
        if (known == batchOf.end() && fields.size() == 4 && ParseTime(fields[2], batch.time) &&
            (directory = Unescape(fields[3])) && !directory->empty()) {
          batch.directory = std::move(*directory);
          // Must come before the push_back: the size at this point is the index the new batch is
          // about to get.
          batchOf.emplace(id, static_cast<std::uint32_t>(contents.batches.size()));
          contents.batches.push_back(std::move(batch));
          read = true;
        }
        break;
      }
      case 'R': {
        // Only shows that the three identity fields parse; HistoryJournal reads their values
        // later.
        std::uint64_t number = 0;
        if (known != batchOf.end() && fields.size() == 8 && EscapesRead(fields[2]) &&
            EscapesRead(fields[3]) && ParseNumber(fields[4], number, 16) &&
            ParseNumber(fields[5], number, 16) && ParseNumber(fields[6], number, 16) &&
            (fields[7] == "0" || fields[7] == "1")) {
          // A rename written again (its identity learned after the
          // renames) counts once: keyed by its id, old and new fields,
          // which lie side by side in the text.
          const std::string_view key(fields[1].data(),
                                     fields[3].data() + fields[3].size() - fields[1].data());
          // A repeated rename leaves the count alone, yet its line is still recorded below, so a
          // rewrite keeps the later identity.
          if (renamesSeen.insert(key).second) ++contents.batches[known->second].renames;
          read = true;
        }
        break;
      }
      case 'U': {
        if (known != batchOf.end() && fields.size() == 2) {
          contents.batches[known->second].undone = true;
          read = true;
        }
        break;
      }
      default:
        break;
    }
    // One bad line does not end the parse; the lines after it are still read.
    if (!read) {
      contents.damaged = true;
      return;
    }
    // Looked up afresh, because for a B line known was taken before the batch was entered.
    contents.lines.push_back({start, size, batchOf.find(id)->second});
  });
  return contents;
}

namespace {

// The batches the bounds keep: the latest whole, then older ones while both
// bounds hold. One flag per batch.
[[nodiscard]] std::vector<bool> KeptBatches(const HistoryContents& contents) {
  std::vector<bool> kept(contents.batches.size(), false);
  std::size_t batches = 0;
  std::size_t renames = 0;
  // Goes from newest to oldest and stops at the first batch that does not fit, so what is kept is
  // an unbroken run at the end. With 150000 renames in the latest batch and 60000 in the one
  // before, the sum of 210000 passes the bound and only the latest stays, even if a still older
  // batch is tiny.
  for (std::size_t k = contents.batches.size(); k-- > 0;) {
    renames += contents.batches[k].renames;
    if (batches > 0 && (batches == kHistoryKeptBatches || renames > kHistoryKeptRenames)) break;
    kept[k] = true;
    ++batches;
  }
  return kept;
}

}  // namespace

Text RewriteHistory(std::string_view text, const HistoryContents& contents) {
  const std::vector<bool> kept = KeptBatches(contents);
  // Repeated first lines were never recorded in contents.lines, so the result has exactly one.
  Text rewritten(kHistoryFirstLine);
  for (const HistoryContents::Line& line : contents.lines)
    if (kept[line.batch]) rewritten += text.substr(line.start, line.size);
  return rewritten;
}

bool HistoryWantsTrimming(const HistoryContents& contents) {
  std::size_t renames = 0;
  for (const HistoryBatch& batch : contents.batches) renames += batch.renames;
  // Trimming begins above 75 batches or 300000 renames and cuts back to 50 and 200000, which
  // leaves room before the next rewrite. A lone batch never triggers it, as KeptBatches would keep
  // it whole and the rewrite would gain nothing.
  return contents.batches.size() > kHistoryKeptBatches + kHistoryKeptBatches / 2 ||
         (renames > kHistoryKeptRenames + kHistoryKeptRenames / 2 &&
          contents.batches.size() > 1);
}

std::optional<BatchJournal> HistoryJournal(std::string_view text, const HistoryContents& contents,
                                           std::uint64_t id) {
  const auto batch = std::find_if(contents.batches.begin(), contents.batches.end(),
                                  [&](const HistoryBatch& b) { return b.id == id; });
  if (batch == contents.batches.end() || batch->undone) return std::nullopt;
  const auto index = static_cast<std::uint32_t>(batch - contents.batches.begin());
  BatchJournal journal;
  journal.id = id;
  journal.directory = batch->directory;
  // A rename written twice (its identity learned after the renames) is one
  // entry: the later line holds.
  std::unordered_map<std::string_view, std::size_t> entryOf;
  for (const HistoryContents::Line& line : contents.lines) {
    if (line.batch != index) continue;
    // Drops the LF. ParseHistory records no empty line, so front() below has a character to read.
    const std::string_view whole = text.substr(line.start, line.size - 1);
    if (whole.front() != 'R') continue;
    const Fields fields(whole);
    EntryIdentity identity;
    // These results can be ignored: ParseHistory recorded the line only after the same fields had
    // parsed.
    static_cast<void>(ParseNumber(fields[4], identity.volume, 16));
    static_cast<void>(ParseNumber(fields[5], identity.file, 16));
    static_cast<void>(ParseNumber(fields[6], identity.stamp, 16));
    identity.sure = fields[7] == "1";
    // Keyed by the line's own fields, which the text keeps in place.
    const std::string_view key(fields[2].data(),
                               fields[3].data() + fields[3].size() - fields[2].data());
    // Count() is the index the entry gets if it is new; for a repeated rename, known still points
    // at the first one's index.
    const auto [known, added] = entryOf.try_emplace(key, journal.Count());
    if (added) {
      journal.Add(*Unescape(fields[2]), *Unescape(fields[3]), identity);
    } else {
      journal.identities[known->second] = identity;
    }
  }
  return journal;
}

Text HistoryUndoneLine(std::uint64_t id) {
  Text line("U\t");
  AppendHex(line, id, 16);
  line += '\n';
  return line;
}

// Never returns 0, the id with which NoteUndone recognises a journal that has no batch in the
// history.
std::uint64_t NewHistoryId() {
  std::random_device seed;
  std::uint64_t id = 0;
  while (id == 0) id = (std::uint64_t{seed()} << 32) ^ seed();
  return id;
}

// Opens nothing yet. The file is opened by the first Write, so a batch without renames leaves no
// trace in the history.
HistoryWriter::HistoryWriter(FileSystem& fileSystem, Text path, std::uint64_t id,
                             Text directory, DateTime time)
    : fileSystem_(fileSystem),
      path_(std::move(path)),
      id_(id),
      directory_(std::move(directory)),
      time_(time) {}

// settled is a count, not an index: the entries from written_ up to it are turned into lines, each
// once. If 70 settle in one call, all 70 lines go out in a single append.
void HistoryWriter::Add(const BatchJournal& journal, std::size_t settled, bool final) {
  if (failed_) return;
  for (; written_ < settled; ++written_) AddLine(journal, written_);
  if (waiting_ >= kHistoryWriteEvery || (final && waiting_ > 0)) Write();
}

// Leaves written_ alone, so that Correct can use it to write an earlier entry a second time.
void HistoryWriter::AddLine(const BatchJournal& journal, std::size_t k) {
  lines_ += "R\t";
  AppendHex(lines_, id_, 16);
  lines_ += '\t';
  AppendHistoryField(lines_, journal.OldName(k));
  lines_ += '\t';
  AppendHistoryField(lines_, journal.NewName(k));
  const EntryIdentity& identity = journal.identities[k];
  lines_ += '\t';
  AppendHex(lines_, identity.volume);
  lines_ += '\t';
  AppendHex(lines_, identity.file);
  lines_ += '\t';
  AppendHex(lines_, identity.stamp);
  lines_ += identity.sure ? "\t1\n" : "\t0\n";
  ++waiting_;
}

// With written_ at 64 and entries 10 and 70, only 10 is written again; 70 gets its line from a
// later Add, with the corrected identity. The repeated lines just wait here, so Finish or a
// further Add must follow to bring them to the file.
void HistoryWriter::Correct(const BatchJournal& journal, const std::vector<std::size_t>& entries) {
  if (failed_) return;
  // The entries not yet written go out as they are now.
  for (const std::size_t k : entries)
    if (k < written_) AddLine(journal, k);
}

void HistoryWriter::Write() {
  waiting_ = 0;
  if (!file_) {
    file_ = fileSystem_.OpenHistory(path_);
    if (!file_) {
      failed_ = true;
      return;
    }
    // A new file begins with the line that names its version.
    Text first;
    if (!fileSystem_.FileExists(path_)) first = kHistoryFirstLine;
    first += "B\t";
    AppendHex(first, id_, 16);
    first += '\t';
    AppendTime(first, time_);
    first += '\t';
    AppendHistoryField(first, directory_);
    first += '\n';
    // The B line goes in front of the waiting renames and into the same append, because
    // ParseHistory refuses a rename whose batch has not begun.
    lines_.insert(0, first);
  }
  // After a failure the lines are dropped, and failed_ makes later calls to Add and Correct do
  // nothing.
  failed_ = !file_->Append(lines_);
  lines_.clear();
}

bool HistoryWriter::Finish(const BatchJournal& journal) {
  Add(journal, journal.Count(), true);
  // No file means either that no rename ever waited, which is success, or that opening failed.
  // After a failed append the file is still there and gets closed below.
  if (!file_) return !failed_;
  const bool closed = file_->Close();
  file_.reset();
  return closed && !failed_;
}

}  // namespace tolvane

namespace tolvane {
namespace {

// The name a damaged history is set aside under: beside it, never taken.
[[nodiscard]] Text AsideName(std::string_view name) {
  Text aside(name);
  aside += ".damaged-";
  AppendHex(aside, NewHistoryId() & 0xFFFFFFFF, 8);
  return aside;
}

}  // namespace

HistoryLoad LoadHistory(FileSystem& fileSystem, const Text& path) {
  HistoryLoad load;
  const FileSystem::FileRead read = fileSystem.ReadHistory(path);
  if (read.state == FileSystem::FileRead::State::Missing) return load;
  if (read.state == FileSystem::FileRead::State::Refused) {
    load.note = HistoryLoad::Note::Unreadable;
    return load;
  }
  const HistoryContents contents = ParseHistory(read.text);
  const std::vector<bool> kept = KeptBatches(contents);
  // Lists the same batches RewriteHistory would keep, so the result matches the file after a
  // rewrite.
  for (std::size_t k = 0; k < contents.batches.size(); ++k)
    if (kept[k]) load.batches.push_back(contents.batches[k]);
  if (contents.damaged || contents.laterVersion) {
    // Without a separator rfind gives npos, and adding one wraps to 0: the directory is then empty
    // and the name is the whole path.
    const std::size_t cut = path.rfind(fileSystem.DirectorySeparator()) + 1;
    const Text directory = path.substr(0, cut);
    const Text name = path.substr(cut);
    // A few names, should one be taken: the damaged file is never replaced.
    for (int attempt = 0; attempt < 4 && load.asideName.empty(); ++attempt) {
      Text aside = AsideName(name);
      if (fileSystem.RenameEntry(directory, name, aside)) load.asideName = std::move(aside);
    }
    // Returns before anything is written, so the damaged file stays where it was. The batches that
    // could be read are still in load.
    if (load.asideName.empty()) {
      load.note = HistoryLoad::Note::Unreadable;
      return load;
    }
    load.note = HistoryLoad::Note::SetAside;
    // After a later version, or when no batch was readable, no file is written here; the next
    // HistoryWriter then begins a new one.
    if (!contents.laterVersion && !load.batches.empty())
      static_cast<void>(
          fileSystem.WriteHistory(path, RewriteHistory(read.text, contents), false));
    return load;
  }
  // The rewrite's result is ignored because load.batches is already complete without it.
  if (HistoryWantsTrimming(contents))
    static_cast<void>(fileSystem.WriteHistory(path, RewriteHistory(read.text, contents), true));
  return load;
}

bool NoteUndone(FileSystem& fileSystem, const Text& path, const BatchJournal& journal,
                BatchJournal& rest, const DateTime& time) {
  // An id of 0 means the batch has no lines in the history, so there is nothing to mark.
  if (journal.id == 0) return false;
  bool written = true;
  if (rest.Count() > 0) {
    HistoryWriter writer(fileSystem, path, NewHistoryId(), rest.directory, time);
    rest.id = writer.Id();
    written = writer.Finish(rest);
    // Back to 0, so that a later NoteUndone for rest does not refer to a batch the history may
    // lack.
    if (!written) rest.id = 0;
  }
  const std::unique_ptr<RecordFile> file = fileSystem.OpenHistory(path);
  if (!file) return false;
  written = file->Append(HistoryUndoneLine(journal.id)) && written;
  // Close stands on the left so that it runs even when a write has failed.
  return file->Close() && written;
}

}  // namespace tolvane
