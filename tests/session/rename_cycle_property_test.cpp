// Random sessions of listings, rule edits, batches, undos, moves, removals
// and mode switches, driven through the window's own RenameSession, on a
// real folder whose entries all hold distinct contents, with changes made
// from outside between the steps: a file taken away, a file replaced by
// another saved under its name, a new file under a name a batch freed.
// After every step no content is lost or doubled and each row whose entry
// is still there knows which entry is its own; after every commit the
// OriginalName column names exactly those entries; every record line
// replays as a rename that happened; an undo moves back only entries its
// batch moved, and each it keeps is kept for the reason given; and while
// nothing outside has changed the folder since the session last read it,
// the forecast tells every row's outcome before the batch has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/encoding.h"
#include "session_folder.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::ContentsBelow;
using testing::ReadFile;
using testing::SessionFolder;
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
  // Odd seeds read the folder's names apart, as the window does: the
  // session asks for them, the test brings them a step or so later.
  Session(unsigned seed) : rng_(seed) {
    if (seed % 2 == 1) {
      s_.session.ReadFolderNamesApart([this](const Text& directory, std::uint64_t generation) {
        asked_ = Asked{directory, generation};
      });
    }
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
    if (asked_ && Chance(rng_, 50)) BringFolderNames();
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
      session().CommitSucceededRows();
      CheckOriginalColumn();
    }
    CheckEveryRowKnowsItsEntry();
    // As the window shows the count after every change, so the session
    // keeps what it found from one step to the next.
    static_cast<void>(session().FailingCount());
    return !::testing::Test::HasFailure();
  }

  [[nodiscard]] std::string Log() const { return log_.str(); }

 private:
  struct Asked {
    Text directory;
    std::uint64_t generation;
  };

  [[nodiscard]] RenameSession& session() { return s_.session; }
  [[nodiscard]] const RenameList& list() const { return s_.session.List(); }

  // The reader's work: the names of the folder as it is now.
  void BringFolderNames() {
    const Asked asked = *std::exchange(asked_, std::nullopt);
    log_ << "names read\n";
    static_cast<void>(session().TakeFolderNames(asked.generation,
                                                ReadFolderNames(s_.fileSystem, asked.directory)));
  }

  // The session read the folder again, or will at its next forecast.
  void FolderReadAgain() { changedOutside_ = false; }

  void List() {
    if (Chance(rng_, 15)) {
      log_ << "list folders\n";
      s_.ChooseFolders();
    } else if (session().Listing().kind == ListingKind::Files && Chance(rng_, 50)) {
      const ListingState& listing = session().Listing();
      const int index = std::uniform_int_distribution<int>(
          0, static_cast<int>(listing.filterItems.size()) - 1)(rng_);
      log_ << "filter " << Shown(listing.filterItems[static_cast<std::size_t>(index)]) << "\n";
      session().SelectFilter(index, false);
    } else {
      log_ << "list files\n";
      s_.ChooseFiles();
    }
    FolderReadAgain();
    // The shadow list holds each row's identity where the real one holds
    // its name; the moves and removals act on both alike.
    shadow_.clear();
    for (int r = 0; r < list().RowCount(); ++r) {
      const std::optional<std::string> identity =
          IdentityAt(PathOf(Text(list().CellText(r, Column::Original))));
      EXPECT_TRUE(identity) << "listed a name that is not there";
      shadow_.push_back(identity.value_or("?"));
    }
  }

  void EditRule() {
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
        static_cast<void>(session().ApplyRule(settings, trigger));
        break;
      }
      case 1: {
        const InsertSettings settings{.modeChecked = true,
                                      .text = Pick(rng_, pieces),
                                      .positionText = Pick(rng_, std::vector<Text>{"0", "1", "3"}),
                                      .append = Chance(rng_, 30)};
        log_ << "insert '" << Shown(settings.text) << "' at " << settings.positionText << "\n";
        static_cast<void>(session().ApplyRule(settings));
        break;
      }
      case 2: {
        const std::vector<Text> numbers = {"1", "2", "3", "300"};
        const DeleteSettings settings{.modeChecked = true,
                                      .countText = Pick(rng_, numbers),
                                      .positionText = Pick(rng_, numbers),
                                      .fromEnd = Chance(rng_, 50)};
        log_ << "delete " << settings.countText << " at " << settings.positionText << "\n";
        static_cast<void>(session().ApplyRule(settings));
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
        static_cast<void>(session().ApplyRule(settings));
        break;
      }
    }
  }

  // The session's forecast of every row, with the folder's names brought
  // first where they are read apart; nothing while the folder may have
  // changed since the session read it, which the forecast cannot know.
  std::optional<std::vector<RowForecast>> Forecast() {
    if (changedOutside_) return std::nullopt;
    static_cast<void>(session().FailingCount());  // asks for the names, if it needs them
    if (asked_) BringFolderNames();
    std::vector<RowForecast> forecasts;
    for (int r = 0; r < list().RowCount(); ++r) forecasts.push_back(session().ForecastOf(r));
    return forecasts;
  }

  // The forecast told each row's outcome, and its cause: as the batch
  // failed it, or, for a row the batch renamed, that it would succeed.
  void CheckForecast(const std::vector<RowForecast>& forecasts, int failingCount,
                     const BatchOutcome& outcome) {
    ASSERT_EQ(forecasts.size(), outcome.rows.size());
    int failing = 0;
    for (std::size_t r = 0; r < forecasts.size(); ++r) {
      const RowForecast& forecast = forecasts[r];
      const auto row = static_cast<int>(r);
      const std::string what = "row " + std::to_string(r) + " " +
                               Shown(Text(list().CellText(row, Column::Original))) + " -> " +
                               Shown(Text(list().CellText(row, Column::New)));
      if (outcome.rows[r] == RowResult::Succeeded) {
        EXPECT_FALSE(forecast.Fails()) << what;
        continue;
      }
      EXPECT_TRUE(forecast.Fails()) << what << " was forecast to succeed";
      const std::optional<RenameStatus> failure = session().FailureOf(row);
      if (!failure) {
        ADD_FAILURE() << what << " failed without a cause";
        continue;
      }
      if (failure->fault != RenameFault::AlreadyRenamed && failure->fault != RenameFault::NoNewName)
        ++failing;
      EXPECT_EQ(FaultOf(forecast.verdict), failure->fault) << what;
    }
    EXPECT_EQ(failingCount, failing);
  }

  // The refusal a verdict foretells.
  static RenameFault FaultOf(ForecastVerdict verdict) {
    switch (verdict) {
      case ForecastVerdict::AlreadyRenamed:
        return RenameFault::AlreadyRenamed;
      case ForecastVerdict::NoNewName:
        return RenameFault::NoNewName;
      case ForecastVerdict::InvalidName:
        return RenameFault::InvalidName;
      case ForecastVerdict::NameTooLong:
        return RenameFault::NameTooLong;
      case ForecastVerdict::SourceMissing:
        return RenameFault::SourceMissing;
      case ForecastVerdict::ProgramFile:
        return RenameFault::ProgramFile;
      case ForecastVerdict::FolderEmptied:
        return RenameFault::FolderEmptied;
      case ForecastVerdict::TargetExists:
      case ForecastVerdict::TakenByEarlierRow:
        return RenameFault::TargetExists;
      case ForecastVerdict::Succeeds:
        break;
    }
    return RenameFault::None;
  }

  void Execute() {
    log_ << "execute\n";
    const std::map<std::string, std::string> before = EntriesOf(s_.work);
    const std::string recordBefore = s_.Record();
    const std::optional<std::vector<RowForecast>> forecasts = Forecast();
    const int failingCount = session().FailingCount();
    const BatchOutcome outcome = session().Execute();
    CheckRecordReplays(before, recordBefore, outcome.renamesDone);
    if (forecasts) CheckForecast(*forecasts, failingCount, outcome);
    if (outcome.succeeded == 0) return;
    FolderReadAgain();
    journals_.push_back(outcome.journal);
    EXPECT_TRUE(session().CanUndo());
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
    // One folder throughout: every batch not taken back can be.
    ASSERT_EQ(session().CanUndo(), !journals_.empty());
    const std::optional<UndoOutcome> outcome = session().Undo();
    if (journals_.empty()) {
      EXPECT_FALSE(outcome);
      return;
    }
    ASSERT_TRUE(outcome);
    FolderReadAgain();
    const BatchJournal journal = std::move(journals_.back());
    journals_.pop_back();
    const std::vector<std::string> moved = std::move(movedContents_.back());
    movedContents_.pop_back();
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
    for (int r = 0; r < list().RowCount(); ++r) {
      if (!list().RenamedTo(r).empty()) addFreed(list().CellText(r, Column::Original));
    }
    for (const BatchJournal& journal : journals_) {
      for (std::size_t k = 0; k < journal.Count(); ++k) addFreed(journal.OldName(k));
    }
    const std::string content = "outside " + std::to_string(outsideCount_++);
    const int kind = std::uniform_int_distribution<int>(0, 2)(rng_);
    if (kind == 2 && !freed.empty()) {
      const std::string& name = Pick(rng_, freed);
      log_ << "outside: new " << name << "\n";
      WriteFile(s_.work / name, content);
      AddIdentity(content);
      changedOutside_ = true;
      return;
    }
    if (files.empty()) return;
    const std::string& name = Pick(rng_, files);
    const std::string old = ReadFile(s_.work / name);
    const fs::path away = s_.tree.Root() / "away";
    fs::create_directories(away);
    fs::rename(s_.work / name, away / content);
    std::erase(identities_, old);
    changedOutside_ = true;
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
    std::replace(shadow_.begin(), shadow_.end(), from, to);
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
    for (int r = 0; r < list().RowCount(); ++r) {
      if (Chance(rng_, 35)) selected_.push_back(r);
    }
  }

  // The session says where each pair went; the shadow follows it, so a
  // wrong word would part a row from its entry in the checks.
  void Move() {
    SelectSome();
    const std::vector<std::pair<const char*, RowMove>> moves = {{"to top", RowMove::ToTop},
                                                                {"to bottom", RowMove::ToBottom},
                                                                {"up", RowMove::Up},
                                                                {"down", RowMove::Down}};
    const auto& [label, move] = Pick(rng_, moves);
    log_ << "move " << label << " " << ::testing::PrintToString(selected_) << "\n";
    const MoveOutcome outcome = session().Move(move, selected_);
    if (!outcome.moved) return;
    ASSERT_EQ(outcome.newRowOf.size(), shadow_.size());
    std::vector<std::string> moved(shadow_.size());
    for (std::size_t r = 0; r < shadow_.size(); ++r)
      moved.at(static_cast<std::size_t>(outcome.newRowOf[r])) = std::move(shadow_[r]);
    shadow_ = std::move(moved);
  }

  void Remove() {
    if (Chance(rng_, 10)) {
      log_ << "clear\n";
      session().Clear();
      shadow_.clear();
      return;
    }
    SelectSome();
    log_ << "remove " << ::testing::PrintToString(selected_) << "\n";
    static_cast<void>(session().Remove(selected_));
    for (auto r = selected_.rbegin(); r != selected_.rend(); ++r)
      shadow_.erase(shadow_.begin() + *r);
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
    ASSERT_EQ(static_cast<std::size_t>(list().RowCount()), shadow_.size());
    for (int r = 0; r < list().RowCount(); ++r) {
      const Text& renamed = list().RenamedTo(r);
      const Text name = renamed.empty() ? Text(list().CellText(r, Column::Original)) : renamed;
      const std::string& own = shadow_[static_cast<std::size_t>(r)];
      if (own == kGone) continue;
      EXPECT_EQ(IdentityAt(PathOf(name)), own) << "row " << r;
    }
  }

  void CheckOriginalColumn() {
    std::set<Text> names;
    for (int r = 0; r < list().RowCount(); ++r) {
      const Text name(list().CellText(r, Column::Original));
      EXPECT_FALSE(name.empty()) << "row " << r;
      EXPECT_EQ(list().RenamedTo(r), "");
      const std::string& own = shadow_[static_cast<std::size_t>(r)];
      if (own == kGone) continue;
      EXPECT_TRUE(names.insert(name).second) << "row " << r << " repeats " << name;
      EXPECT_EQ(IdentityAt(PathOf(name)), own) << "row " << r;
    }
  }

  std::mt19937 rng_;
  SessionFolder s_;
  // Per row, the identity of the entry it stands for; kGone once taken away.
  std::vector<std::string> shadow_;
  std::vector<int> selected_;            // the window's selection for the next move or removal
  std::vector<std::string> identities_;  // sorted
  // The batches not yet taken back, the latest last, as their outcomes gave
  // them; and per batch the content each rename of its journal moved.
  std::vector<BatchJournal> journals_;
  std::vector<std::vector<std::string>> movedContents_;
  // The folder's names the session asked its reader for, not yet brought.
  std::optional<Asked> asked_;
  // Changed from outside since the session last read the folder's names.
  bool changedOutside_ = false;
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
