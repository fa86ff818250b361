// Random sessions of listings, rule edits, batches, undos, moves, removals
// and mode switches on a real folder whose entries all hold distinct
// contents, with changes made from outside between the steps: a file taken
// away, a file replaced by another saved under its name, a new file under a
// name a batch freed. After every step no content is lost or doubled and
// each row whose entry is still there knows which entry is its own; after
// every commit the OriginalName column names exactly those entries; every
// record line replays as a rename that happened; an undo moves back only
// entries its batch moved, and each it keeps is kept for the reason given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "list/moves.h"
#include "platform/encoding.h"
#include "rename_session.h"
#include "rules/delete_rule.h"
#include "rules/insert_rule.h"
#include "rules/replace_rule.h"
#include "rules/sequence_rule.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RenameSession;
using testing::WriteFile;

constexpr int kSessions = 300;
constexpr int kStepsPerSession = 30;

// A folder's identity lives in a file inside it, so it travels with renames.
constexpr const char* kFolderMark = "id";

// GB18030 and UTF-8 of 中, so the rules meet a double-byte character.
const Text kZhong = "\xD6\xD0";
const std::string kZhongUtf8 = "\xE4\xB8\xAD";

// UTF-8 of the record line's separators, as the file holds them.
const std::string kUtf8Separator = "\xE3\x80\x80\xEF\xBC\x9A\xE3\x80\x80";  // "　：　"
const std::string kUtf8Arrow =
    "\xE3\x80\x80\xE3\x80\x80\xE2\x96\xA0\xE2\x96\xA0\xE2\x86\x92\xE2\x96\xA0\xE2\x96\xA0"
    "\xE3\x80\x80\xE3\x80\x80";  // "　　■■→■■　　"

template <typename T>
const T& Pick(std::mt19937& rng, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng)];
}

// A Text as the failure log shows it.
std::string Shown(const Text& text) { return DisplayUtf8FromText(text); }

bool Chance(std::mt19937& rng, int percent) {
  return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
}

// What the shadow list holds for a row whose entry was taken away from
// outside: no content is ever this.
const std::string kGone = "(gone)";

// The identity of the entry at path: a file's content, a folder's mark.
std::optional<std::string> IdentityAt(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::exists(status)) return std::nullopt;
  return fs::is_directory(status) ? ReadFile(path / kFolderMark) : ReadFile(path);
}

// The top-level entries of the folder by UTF-8 name, with their identities.
std::map<std::string, std::string> EntriesOf(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries[entry.path().filename().string()] = *IdentityAt(entry.path());
  }
  return entries;
}

// Every file's content below folder, sorted: the identities, each once.
std::vector<std::string> ContentsBelow(const fs::path& folder) {
  std::vector<std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) contents.push_back(ReadFile(entry.path()));
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

// The record lines added since `from` bytes, as (old, new) UTF-8 pairs; a
// line that does not parse gives ("?", line).
std::vector<std::pair<std::string, std::string>> RecordRenamesAfter(const std::string& record,
                                                                    std::size_t from) {
  std::vector<std::pair<std::string, std::string>> renames;
  std::istringstream lines(record.substr(from));
  std::string line;
  while (std::getline(lines, line, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t separator = line.find(kUtf8Separator);
    const std::size_t arrow = line.find(kUtf8Arrow);
    if (separator == std::string::npos || arrow == std::string::npos || arrow < separator) {
      renames.emplace_back("?", line);
      continue;
    }
    const std::size_t oldStart = separator + kUtf8Separator.size();
    renames.emplace_back(line.substr(oldStart, arrow - oldStart),
                         line.substr(arrow + kUtf8Arrow.size()));
  }
  return renames;
}

class Session {
 public:
  Session(unsigned seed) : rng_(seed) {
    // Names one rule maps onto another (b.txt -> a.txt, ab -> b, a -> aa),
    // so renames collide and free names for each other.
    const std::vector<std::string> names = {"a.txt",
                                            "b.txt",
                                            "ab.txt",
                                            "ba.txt",
                                            "aa.txt",
                                            "a",
                                            "b",
                                            "ab",
                                            "ba",
                                            "A.TXT",
                                            "x.md",
                                            "a.b.c",
                                            ".h",
                                            kZhongUtf8 + ".txt",
                                            "a" + kZhongUtf8};
    const int files = std::uniform_int_distribution<int>(2, 9)(rng_);
    for (int k = 0; k < files; ++k) {
      const std::string& name = Pick(rng_, names);
      if (fs::exists(s_.work / name)) continue;
      WriteFile(s_.work / name, "file" + std::to_string(k));
      identities_.push_back("file" + std::to_string(k));
    }
    for (const char* name : {"d", "da"}) {
      if (!Chance(rng_, 50)) continue;
      fs::create_directory(s_.work / name);
      WriteFile(s_.work / name / kFolderMark, std::string("folder ") + name);
      identities_.push_back(std::string("folder ") + name);
    }
    std::sort(identities_.begin(), identities_.end());
  }

  // One random step, then the checks; false once a check has failed.
  bool Step() {
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng_);
    if (kind < 5) {
      List();
    } else if (kind < 40) {
      EditRule();
    } else if (kind < 62) {
      Execute();
    } else if (kind < 72) {
      Move();
    } else if (kind < 77) {
      Remove();
    } else if (kind < 85) {
      ChangeFromOutside();
    } else if (kind < 90) {
      Undo();
    } else {
      log_ << "commit\n";
      s_.SwitchMode();
      CheckOriginalColumn();
    }
    CheckEveryRowKnowsItsEntry();
    return !::testing::Test::HasFailure();
  }

  [[nodiscard]] std::string Log() const { return log_.str(); }

 private:
  void List() {
    if (Chance(rng_, 15)) {
      log_ << "list folders\n";
      ChooseDirectory(Text(s_.work.string()), false, false, s_.listing, s_.list, s_.fileSystem);
    } else if (s_.listing.kind == ListingKind::Files && Chance(rng_, 50)) {
      s_.listing.filterIndex = std::uniform_int_distribution<int>(
          0, static_cast<int>(s_.listing.filterItems.size()) - 1)(rng_);
      log_ << "filter " << Shown(s_.listing.filterItems[s_.listing.filterIndex]) << "\n";
      SelectFilter(false, s_.listing, s_.list, s_.fileSystem);
    } else {
      log_ << "list files\n";
      s_.ChooseFiles();
    }
    // The shadow list holds each row's identity where the real one holds
    // its name; the moves and removals act on both alike.
    shadow_.DeleteAllRows();
    for (int r = 0; r < s_.list.RowCount(); ++r) {
      const std::optional<std::string> identity =
          IdentityAt(PathOf(Text(s_.list.CellText(r, Column::Original))));
      EXPECT_TRUE(identity) << "listed a name that is not there";
      shadow_.AppendRow(identity.value_or("?"));
    }
  }

  void EditRule() {
    const ListingKind kind = s_.listing.kind;
    // "a" and "b" twice: most names are made of them.
    const std::vector<Text> pieces = {"", "a", "b", "a", "b", "_", ".", "A", "x", kZhong};
    switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
      case 0: {
        const ReplaceSettings settings{
            .modeChecked = true,
            .find = Pick(rng_, pieces),
            .replaceWith = Pick(rng_, pieces) + (Chance(rng_, 50) ? "" : Pick(rng_, pieces)),
            .ignoreCase = Chance(rng_, 50),
            .changeExtension = Chance(rng_, 15)};
        const ReplaceTrigger trigger =
            Chance(rng_, 50) ? ReplaceTrigger::FindBox : ReplaceTrigger::ReplaceWithBox;
        log_ << "replace '" << Shown(settings.find) << "' '" << Shown(settings.replaceWith)
             << "'\n";
        static_cast<void>(ReplacePreviewPass(settings, trigger, kind, s_.list));
        break;
      }
      case 1: {
        const InsertSettings settings{.modeChecked = true,
                                      .text = Pick(rng_, pieces),
                                      .positionText = Pick(rng_, std::vector<Text>{"0", "1", "3"}),
                                      .append = Chance(rng_, 30)};
        log_ << "insert '" << Shown(settings.text) << "' at " << settings.positionText << "\n";
        static_cast<void>(InsertPreviewPass(settings, kind, s_.list));
        break;
      }
      case 2: {
        const std::vector<Text> numbers = {"1", "2", "3", "300"};
        const DeleteSettings settings{.modeChecked = true,
                                      .countText = Pick(rng_, numbers),
                                      .positionText = Pick(rng_, numbers),
                                      .fromEnd = Chance(rng_, 50)};
        log_ << "delete " << settings.countText << " at " << settings.positionText << "\n";
        static_cast<void>(DeletePreviewPass(settings, kind, s_.list));
        break;
      }
      default: {
        const SequenceStyle style =
            Pick(rng_, std::vector<SequenceStyle>{SequenceStyle::OriginalAsPrefix,
                                                  SequenceStyle::OriginalAsSuffix,
                                                  SequenceStyle::Rename});
        const SequenceSettings settings{.modeChecked = true,
                                        .startText = Pick(rng_, std::vector<Text>{"0", "1", "9"}),
                                        .incrementText = Pick(rng_, std::vector<Text>{"1", "2"}),
                                        .style = style,
                                        .prefix = Pick(rng_, pieces),
                                        .suffix = Pick(rng_, pieces)};
        log_ << "sequence from " << settings.startText << "\n";
        static_cast<void>(SequencePreviewPass(settings, kind, s_.list));
        break;
      }
    }
  }

  void Execute() {
    log_ << "execute\n";
    const std::map<std::string, std::string> before = EntriesOf(s_.work);
    const std::string recordBefore = s_.Record();
    const std::size_t batches = s_.journals.size();
    const BatchOutcome outcome = s_.Execute();
    CheckRecordReplays(before, recordBefore, outcome.renamesDone);
    if (s_.journals.size() == batches) return;
    // Right after the batch each new name holds the entry the batch moved.
    std::vector<std::string> moved;
    for (std::size_t k = 0; k < outcome.journal.Count(); ++k) {
      moved.push_back(IdentityAt(PathOf(Text(outcome.journal.NewName(k)))).value_or("?"));
    }
    movedContents_.push_back(std::move(moved));
  }

  void Undo() {
    log_ << "undo\n";
    const std::map<std::string, std::string> before = EntriesOf(s_.work);
    const std::string recordBefore = s_.Record();
    if (s_.journals.empty()) return;
    const BatchJournal journal = s_.journals.back();
    const std::vector<std::string> moved = std::move(movedContents_.back());
    movedContents_.pop_back();
    const std::optional<UndoOutcome> outcome = s_.Undo();
    ASSERT_TRUE(outcome);
    CheckRecordReplays(before, recordBefore, outcome->batch.renamesDone);
    // The content the batch moved from oldName to newName.
    std::map<std::pair<std::string, std::string>, std::string> movedBy;
    for (std::size_t k = 0; k < journal.Count(); ++k) {
      movedBy[{std::string(journal.OldName(k)), std::string(journal.NewName(k))}] = moved[k];
    }
    for (const RenamePair& pair : outcome->returned) {
      const std::string& own = movedBy[{pair.oldName, pair.newName}];
      EXPECT_EQ(IdentityAt(PathOf(pair.oldName)), own)
          << "the undo moved back " << Shown(pair.newName)
          << ", which its batch did not move there";
    }
    ASSERT_EQ(outcome->kept.size(), outcome->keptReasons.size());
    // No rename back of this undo changes what another one finds: a batch
    // never renames from a name it gave, nor gives one name twice.
    const auto contentBefore = [&](const Text& name) -> std::optional<std::string> {
      const auto found = before.find(Utf8FromText(name).value_or("?"));
      if (found == before.end()) return std::nullopt;
      return found->second;
    };
    for (std::size_t k = 0; k < outcome->kept.size(); ++k) {
      const RenamePair& pair = outcome->kept[k];
      const std::string& own = movedBy[{pair.oldName, pair.newName}];
      const std::optional<std::string> there = contentBefore(pair.newName);
      switch (outcome->keptReasons[k]) {
        case KeptReason::NameTaken:
          EXPECT_EQ(there, own) << Shown(pair.newName);
          EXPECT_TRUE(contentBefore(pair.oldName)) << Shown(pair.oldName);
          break;
        case KeptReason::Replaced:
          EXPECT_TRUE(there && *there != own) << Shown(pair.newName);
          break;
        case KeptReason::Gone:
          EXPECT_FALSE(there) << Shown(pair.newName);
          break;
        case KeptReason::NoIdentity:
          ADD_FAILURE() << "this file system tells identities";
          break;
      }
    }
    CheckOriginalColumn();
  }

  // Someone else changes the folder: takes a file away (to a folder beside
  // it, so its inode is not reused), saves another file under an existing
  // file's name, or saves a new file under a name a batch has freed.
  void ChangeFromOutside() {
    std::vector<std::string> files;
    for (const auto& [name, content] : EntriesOf(s_.work)) {
      if (fs::is_regular_file(fs::symlink_status(s_.work / name))) files.push_back(name);
    }
    std::vector<std::string> freed;
    const auto addFreed = [&](std::string_view name) {
      const std::optional<std::string> utf8 = Utf8FromText(name);
      if (utf8 && !fs::exists(fs::symlink_status(s_.work / *utf8))) freed.push_back(*utf8);
    };
    for (int r = 0; r < s_.list.RowCount(); ++r) {
      if (!s_.list.RenamedTo(r).empty()) addFreed(s_.list.CellText(r, Column::Original));
    }
    for (const BatchJournal& journal : s_.journals) {
      for (std::size_t k = 0; k < journal.Count(); ++k) addFreed(journal.OldName(k));
    }
    const std::string content = "outside " + std::to_string(outsideCount_++);
    const int kind = std::uniform_int_distribution<int>(0, 2)(rng_);
    if (kind == 2 && !freed.empty()) {
      const std::string& name = Pick(rng_, freed);
      log_ << "outside: new " << name << "\n";
      WriteFile(s_.work / name, content);
      AddIdentity(content);
      return;
    }
    if (files.empty()) return;
    const std::string& name = Pick(rng_, files);
    const std::string old = ReadFile(s_.work / name);
    const fs::path away = s_.tree.Root() / "away";
    fs::create_directories(away);
    fs::rename(s_.work / name, away / content);
    std::erase(identities_, old);
    if (kind == 0) {
      log_ << "outside: take away " << name << "\n";
      ReplaceInShadow(old, kGone);
      return;
    }
    log_ << "outside: replace " << name << "\n";
    WriteFile(s_.work / name, content);
    AddIdentity(content);
    // The name now holds another entry, and a row that aims at the name
    // aims at that one.
    ReplaceInShadow(old, content);
  }

  void AddIdentity(const std::string& content) {
    identities_.insert(std::upper_bound(identities_.begin(), identities_.end(), content), content);
  }

  void ReplaceInShadow(const std::string& from, const std::string& to) {
    for (int r = 0; r < shadow_.RowCount(); ++r) {
      if (shadow_.CellText(r, Column::Original) == from)
        shadow_.SetCellText(r, Column::Original, to);
    }
  }

  // Every record line added since recordBefore replays, on the entries
  // before, as a rename that could happen, and all of them give the folder
  // as it is now.
  void CheckRecordReplays(std::map<std::string, std::string> replay,
                          const std::string& recordBefore, int renamesDone) {
    const auto renames = RecordRenamesAfter(s_.Record(), recordBefore.size());
    EXPECT_EQ(static_cast<int>(renames.size()), renamesDone);
    for (const auto& [from, to] : renames) {
      const auto source = replay.find(from);
      // A rename to the very same name succeeds on this platform and changes nothing.
      EXPECT_TRUE(source != replay.end() && (from == to || !replay.contains(to)))
          << "record line " << from << " -> " << to << " is no rename that could happen";
      if (source == replay.end() || from == to) continue;
      replay[to] = source->second;
      replay.erase(from);
    }
    EXPECT_EQ(replay, EntriesOf(s_.work)) << "the record does not tell what happened";
  }

  void SelectSome() {
    selected_.clear();
    for (int r = 0; r < s_.list.RowCount(); ++r) {
      if (Chance(rng_, 35)) selected_.push_back(r);
    }
  }

  void Move() {
    SelectSome();
    using MoveFunction = bool (*)(RenameList&, std::vector<int>&);
    const std::vector<std::pair<const char*, MoveFunction>> moves = {
        {"to top", &MoveToTop}, {"to bottom", &MoveToBottom}, {"up", &MoveUp}, {"down", &MoveDown}};
    const auto& [label, move] = Pick(rng_, moves);
    log_ << "move " << label << " " << ::testing::PrintToString(selected_) << "\n";
    std::vector<int> selected = selected_;
    static_cast<void>(move(s_.list, selected));
    static_cast<void>(move(shadow_, selected_));
  }

  void Remove() {
    if (Chance(rng_, 10)) {
      log_ << "clear\n";
      ClearList(s_.list);
      ClearList(shadow_);
      return;
    }
    SelectSome();
    log_ << "remove " << ::testing::PrintToString(selected_) << "\n";
    RemoveSelected(s_.list, selected_);
    RemoveSelected(shadow_, selected_);
  }

  [[nodiscard]] fs::path PathOf(const Text& name) const {
    const std::optional<std::string> utf8 = Utf8FromText(name);
    EXPECT_TRUE(utf8) << "a name that is no GB18030";
    return s_.work / utf8.value_or("?");
  }

  // What the program knows the entry of each row is named: the name a batch
  // gave it, else OriginalName. It must name the row's own entry, unless
  // that was taken away.
  void CheckEveryRowKnowsItsEntry() {
    EXPECT_EQ(ContentsBelow(s_.work), identities_) << "a content was lost or doubled";
    ASSERT_EQ(s_.list.RowCount(), shadow_.RowCount());
    for (int r = 0; r < s_.list.RowCount(); ++r) {
      const Text& renamed = s_.list.RenamedTo(r);
      const Text name = renamed.empty() ? Text(s_.list.CellText(r, Column::Original)) : renamed;
      if (shadow_.CellText(r, Column::Original) == kGone) continue;
      EXPECT_EQ(IdentityAt(PathOf(name)), shadow_.CellText(r, Column::Original)) << "row " << r;
    }
  }

  void CheckOriginalColumn() {
    std::set<Text> names;
    for (int r = 0; r < s_.list.RowCount(); ++r) {
      const Text name(s_.list.CellText(r, Column::Original));
      EXPECT_FALSE(name.empty()) << "row " << r;
      EXPECT_EQ(s_.list.RenamedTo(r), "");
      if (shadow_.CellText(r, Column::Original) == kGone) continue;
      EXPECT_TRUE(names.insert(name).second) << "row " << r << " repeats " << name;
      EXPECT_EQ(IdentityAt(PathOf(name)), shadow_.CellText(r, Column::Original)) << "row " << r;
    }
  }

  std::mt19937 rng_;
  RenameSession s_;
  RenameList shadow_;
  std::vector<int> selected_;            // the window's selection for the next move or removal
  std::vector<std::string> identities_;  // sorted
  // Per batch not yet taken back: the content each rename of its journal moved.
  std::vector<std::vector<std::string>> movedContents_;
  int outsideCount_ = 0;
  std::ostringstream log_;
};

TEST(RenameCycleProperty, TheListAlwaysNamesTheEntriesOnDisk) {
  for (unsigned seed = 1; seed <= kSessions; ++seed) {
    Session session(seed);
    for (int step = 0; step < kStepsPerSession; ++step) {
      ASSERT_TRUE(session.Step()) << "seed " << seed << ", steps:\n" << session.Log();
    }
  }
}

}  // namespace
}  // namespace tolvane
