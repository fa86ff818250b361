// Random batches built of the shapes a batch must order (shifts, swaps,
// longer cycles) mixed with entries no row moves, two rows wanting one name,
// rows keeping their name, unsound names and rows whose entry is gone, on a
// real folder: the forecast foresees every row's Result, nothing is lost or
// doubled, no temporary name is left, the record tells every rename and the
// undo puts the folder back. Then the same with someone else changing the
// folder between the renames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exec/batch_rename.h"
#include "exec/forecast.h"
#include "exec/undo.h"
#include "platform/forwarding_file_system.h"
#include "platform/system.h"
#include "support/platform_facts.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::ContentsBelow;
using testing::ReadFile;
using testing::WriteFile;

constexpr int kRounds = 150;

bool Chance(std::mt19937& random, int percent) {
  return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

int Between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadFile(entry.path()) : "<dir>";
  }
  return files;
}

// A random batch over files f0, f1, ... each holding its own name: pieces of
// the shapes, each over names of its own, in a shuffled row order.
struct Batch {
  std::vector<std::string> files;    // made, listed or not
  std::vector<std::string> folders;  // made, never listed
  std::vector<std::pair<std::string, std::string>> rows;
};

Batch MakeBatch(std::mt19937& random, bool caseApart) {
  Batch batch;
  int next = 0;
  const auto fresh = [&] { return "f" + std::to_string(next++); };
  // Where case is ignored, a new name is sometimes spelt in capitals.
  const auto spelt = [&](const std::string& name) {
    if (!caseApart || !Chance(random, 30)) return name;
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
  };
  const int pieces = Between(random, 1, 6);
  for (int piece = 0; piece < pieces; ++piece) {
    const int length = Between(random, 1, 5);
    std::vector<std::string> names;
    for (int k = 0; k < length; ++k) names.push_back(fresh());
    for (const std::string& name : names) batch.files.push_back(name);
    switch (Between(random, 0, 7)) {
      case 0:  // a shift onto a free name
      case 1:
        names.push_back(fresh());
        for (int k = 0; k < length; ++k) batch.rows.emplace_back(names[k], spelt(names[k + 1]));
        break;
      case 2:  // a cycle (a swap when two long)
      case 3:
        for (int k = 0; k < length; ++k) {
          batch.rows.emplace_back(names[k], spelt(names[(k + 1) % length]));
        }
        break;
      case 4:  // a shift onto an entry no row moves: a file or a folder
        names.push_back(fresh());
        (Chance(random, 50) ? batch.files : batch.folders).push_back(names.back());
        for (int k = 0; k < length; ++k) batch.rows.emplace_back(names[k], spelt(names[k + 1]));
        break;
      case 5:  // a shift whose far end cannot take its name
        for (int k = 0; k + 1 < length; ++k) {
          batch.rows.emplace_back(names[k], spelt(names[k + 1]));
        }
        batch.rows.emplace_back(names.back(), Chance(random, 50) ? "" : names.back());
        break;
      case 6:  // two rows wanting the name a third frees
        names.push_back(fresh());
        batch.files.push_back(names.back());
        batch.rows.emplace_back(names.back(), fresh());
        for (const std::string& name : names) {
          if (name != names.back()) batch.rows.emplace_back(name, spelt(names.back()));
        }
        break;
      default:  // a cycle with a row whose entry is gone
        for (int k = 0; k < length; ++k) {
          batch.rows.emplace_back(names[k], spelt(names[(k + 1) % length]));
        }
        std::erase(batch.files, names[static_cast<std::size_t>(Between(random, 0, length - 1))]);
        break;
    }
  }
  std::shuffle(batch.rows.begin(), batch.rows.end(), random);
  return batch;
}

class OrderProperty : public ::testing::TestWithParam<bool> {
 protected:
  OrderProperty() {
    fs::create_directory(work_);
    fs::create_directory(away_);
  }

  // The folder made case-ignoring where asked (Windows' always is); false
  // when it cannot be.
  bool Prepare() {
    if (!GetParam() || fileSystem_->IgnoresCase(directory_)) return true;
    return testing::MakeCaseIgnoring(testing::Utf8FromPath(work_)) &&
           fileSystem_->IgnoresCase(directory_);
  }

  void Make(const Batch& batch, RenameList& list) {
    for (const std::string& name : batch.files) WriteFile(work_ / name, name);
    for (const std::string& name : batch.folders) fs::create_directory(work_ / name);
    for (const auto& [oldName, newName] : batch.rows) {
      list.SetCellText(list.AppendRow(oldName), Column::New, newName);
    }
  }

  void Clear() {
    for (const auto& entry : fs::directory_iterator(work_)) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(away_)) fs::remove_all(entry.path());
  }

  testing::TempTree tree_;
  fs::path work_ = tree_.Root() / "work";
  fs::path away_ = tree_.Root() / "away";
  Text directory_ = testing::Utf8FromPath(work_) + static_cast<char>(fs::path::preferred_separator);
  std::unique_ptr<FileSystem> fileSystem_ = MakeFileSystem(testing::Utf8FromPath(tree_.Root()));
};

bool HasTemporaryName(const std::map<std::string, std::string>& files) {
  return std::any_of(files.begin(), files.end(),
                     [](const auto& file) { return file.first.starts_with("~tolvane-"); });
}

// The files' contents whatever their names: equal before and after, no
// file was lost or doubled.
std::vector<std::string> SortedContents(const std::map<std::string, std::string>& files) {
  std::vector<std::string> contents;
  for (const auto& [name, content] : files) contents.push_back(content);
  std::sort(contents.begin(), contents.end());
  return contents;
}

TEST_P(OrderProperty, TheForecastForeseesTheBatchAndTheUndoPutsTheFolderBack) {
  if (!Prepare()) GTEST_SKIP() << "no file system here folds case in a folder";
  std::mt19937 random(GetParam() ? 7 : 5);
  for (int round = 0; round < kRounds; ++round) {
    Clear();
    const Batch batch = MakeBatch(random, GetParam());
    RenameList list;
    Make(batch, list);
    const std::map<std::string, std::string> before = FilesIn(work_);
    FolderNames folder = ReadFolderNames(*fileSystem_, directory_);
    const std::vector<RowForecast> forecasts = ForecastBatch(list, &folder, *fileSystem_);

    const BatchOutcome outcome =
        BatchRename(directory_, list, *fileSystem_, [] { return DateTime{}; });

    for (int r = 0; r < list.RowCount(); ++r) {
      ASSERT_EQ(list.CellText(r, Column::Result) == kResultSucceeded,
                !forecasts[static_cast<std::size_t>(r)].Fails())
          << "round " << round << " row " << r << ": " << list.CellText(r, Column::Original)
          << " -> " << list.CellText(r, Column::New);
    }
    const std::map<std::string, std::string> after = FilesIn(work_);
    ASSERT_FALSE(HasTemporaryName(after)) << "round " << round;
    ASSERT_EQ(SortedContents(after), SortedContents(before)) << "round " << round;
    // Each row renamed now holds its own entry under its new name.
    for (int r = 0; r < list.RowCount(); ++r) {
      if (list.CellText(r, Column::Result) != kResultSucceeded) continue;
      const std::string newName(list.CellText(r, Column::New));
      ASSERT_EQ(ReadFile(work_ / newName), std::string(list.CellText(r, Column::Original)))
          << "round " << round << " row " << r;
    }

    const UndoOutcome undo = UndoBatch(outcome.journal, *fileSystem_, [] { return DateTime{}; });
    ASSERT_TRUE(undo.kept.empty()) << "round " << round;
    ASSERT_EQ(FilesIn(work_), before) << "round " << round;
  }
}

// Someone else changes the folder while the batch runs, before any rename
// of it: takes a file away, saves a new file under a name of the batch, or
// replaces a file. No entry is ever overwritten, none is moved by two rows,
// and none is left under a temporary name that neither the record nor its
// row names.
class MeddlingFileSystem : public ForwardingFileSystem {
 public:
  MeddlingFileSystem(FileSystem& next, std::function<void()> meddle)
      : ForwardingFileSystem(next), meddle_(std::move(meddle)) {}
  RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                           const Text& newName) override {
    meddle_();
    const RenameStatus status = ForwardingFileSystem::RenameEntry(directory, oldName, newName);
    if (status) renames.emplace_back(oldName, newName);
    return status;
  }
  std::vector<std::pair<std::string, std::string>> renames;

 private:
  std::function<void()> meddle_;
};

TEST_P(OrderProperty, ChangesFromOutsideNeverCauseAnOverwriteOrADoubleMove) {
  if (!Prepare()) GTEST_SKIP() << "no file system here folds case in a folder";
  std::mt19937 random(GetParam() ? 17 : 15);
  for (int round = 0; round < kRounds; ++round) {
    Clear();
    const Batch batch = MakeBatch(random, GetParam());
    RenameList list;
    Make(batch, list);
    std::vector<std::string> contents = ContentsBelow(tree_.Root() / "work");
    int outside = 0;
    const auto meddle = [&] {
      if (!Chance(random, 25)) return;
      const std::string content = "outside " + std::to_string(outside++);
      std::vector<std::string> files;
      for (const auto& [name, held] : FilesIn(work_)) {
        if (held != "<dir>") files.push_back(name);
      }
      const int kind = Between(random, 0, 2);
      if (kind == 0 || files.empty()) {
        const std::string name = "f" + std::to_string(Between(random, 0, 12));
        if (fs::exists(work_ / name)) return;
        WriteFile(work_ / name, content);
        contents.push_back(content);
        return;
      }
      const std::string name =
          files[static_cast<std::size_t>(Between(random, 0, static_cast<int>(files.size()) - 1))];
      fs::rename(work_ / name, away_ / content);
      if (kind == 2) {
        WriteFile(work_ / name, content);
        contents.push_back(content);
      }
    };
    MeddlingFileSystem meddling(*fileSystem_, meddle);

    const BatchOutcome outcome = BatchRename(directory_, list, meddling, [] { return DateTime{}; });

    std::sort(contents.begin(), contents.end());
    std::vector<std::string> below = ContentsBelow(work_);
    std::vector<std::string> awayContents = ContentsBelow(away_);
    below.insert(below.end(), awayContents.begin(), awayContents.end());
    std::sort(below.begin(), below.end());
    ASSERT_EQ(below, contents) << "round " << round << ": a content was lost or doubled";
    // Each entry moved by at most one row: an entry's steps go on from a
    // temporary name, or a name no row has given it before.
    std::set<std::string> given;
    for (const auto& [from, to] : meddling.renames) {
      ASSERT_TRUE(from.starts_with("~tolvane-") || !given.contains(from))
          << "round " << round << ": " << from << " moved on again";
      given.insert(to);
    }
    ASSERT_EQ(static_cast<int>(meddling.renames.size()), outcome.renamesDone);
    // A temporary name left in the folder is the one its row names.
    for (const auto& [name, held] : FilesIn(work_)) {
      if (!name.starts_with("~tolvane-")) continue;
      bool named = false;
      for (int r = 0; r < list.RowCount(); ++r) named = named || list.RenamedTo(r) == name;
      ASSERT_TRUE(named) << "round " << round << ": " << name << " left behind";
    }
  }
}

// Tells the undo that a file made under a freed name got the number of
// the entry that had it, as ext4 and tmpfs often do, but a stamp of its own:
// what the kernel gives by luck, given every time.
class ReusingFileSystem final : public ForwardingFileSystem {
 public:
  explicit ReusingFileSystem(FileSystem& next) : ForwardingFileSystem(next) {}
  // name now holds a newcomer; reused is the identity its name had before.
  void Reuse(const Text& name, const EntryIdentity& reused) { reused_[name] = reused; }
  EntryLookup LookUp(const Text& directory, const Text& name) override {
    const EntryLookup real = ForwardingFileSystem::LookUp(directory, name);
    const auto found = reused_.find(name);
    if (found == reused_.end() || real.state != EntryLookup::State::Found) return real;
    EntryIdentity newcomer = found->second;
    newcomer.stamp ^= 1;
    return {EntryLookup::State::Found, newcomer};
  }

 private:
  std::map<Text, EntryIdentity> reused_;
};

// Between a batch and its undo, someone deletes some renamed entries and
// saves new files under their names, which get the freed numbers (but
// stamps of their own). The undo moves none of the newcomers, loses
// nothing, and takes back every entry whose way back no newcomer blocks,
// through an entry that stays because of one or directly.
TEST_P(OrderProperty, AnUndoNeverMovesANewcomerThatGotAFreedNumber) {
  if (!Prepare()) GTEST_SKIP() << "no file system here folds case in a folder";
  std::mt19937 random(GetParam() ? 27 : 25);
  const auto key = [](std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
  };
  for (int round = 0; round < kRounds; ++round) {
    Clear();
    const Batch batch = MakeBatch(random, GetParam());
    RenameList list;
    Make(batch, list);
    const BatchJournal journal =
        BatchRename(directory_, list, *fileSystem_, [] { return DateTime{}; }).journal;
    if (journal.Count() == 0) continue;
    if (!journal.identities[0].sure) GTEST_SKIP() << "no identity here is sure";

    ReusingFileSystem reusing(*fileSystem_);
    std::vector<bool> kept(journal.Count(), false);
    for (std::size_t k = 0; k < journal.Count(); ++k) {
      if (!Chance(random, 30)) continue;
      const Text name(journal.NewName(k));
      fs::remove(work_ / name);
      WriteFile(work_ / name, "newcomer " + name);
      reusing.Reuse(name, journal.identities[k]);
      kept[k] = true;
    }
    // An entry whose old name is held by one that stays, stays too.
    std::set<std::string> held;
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t k = 0; k < journal.Count(); ++k) {
        if (kept[k]) held.insert(key(journal.NewName(k)));
      }
      for (std::size_t k = 0; k < journal.Count(); ++k) {
        if (kept[k] || !held.contains(key(journal.OldName(k)))) continue;
        kept[k] = true;
        grew = true;
      }
    }
    const std::map<std::string, std::string> before = FilesIn(work_);

    const UndoOutcome undo = UndoBatch(journal, reusing, [] { return DateTime{}; });
    const std::map<std::string, std::string> after = FilesIn(work_);
    const auto contentOf = [](const std::map<std::string, std::string>& files,
                              std::string_view name) {
      const auto found = files.find(std::string(name));
      return found == files.end() ? std::string("<none>") : found->second;
    };
    ASSERT_EQ(SortedContents(after), SortedContents(before))
        << "round " << round << ": lost or doubled";
    for (std::size_t k = 0; k < journal.Count(); ++k) {
      const std::string moved = contentOf(before, journal.NewName(k));
      if (moved.starts_with("newcomer")) {
        ASSERT_EQ(contentOf(after, journal.NewName(k)), moved) << "round " << round << ": moved";
      } else if (!kept[k]) {
        ASSERT_EQ(contentOf(after, journal.OldName(k)), moved) << "round " << round;
      }
    }
    // A newcomer breaks the cycle it stands in: of the rest of it, some may
    // go back, and one may stay under the temporary name its row names.
    ASSERT_EQ(undo.returned.size() + undo.kept.size(), journal.Count()) << "round " << round;
    for (std::size_t k = 0; k < undo.kept.size(); ++k) {
      const bool newcomer = contentOf(before, undo.kept[k].newName).starts_with("newcomer");
      EXPECT_EQ(undo.keptReasons[k] == KeptReason::Replaced, newcomer)
          << "round " << round << ": " << undo.kept[k].newName;
    }
    EXPECT_LE(undo.kept.size(),
              static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true)))
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, OrderProperty, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "IgnoringCase" : "AsMade");
                         });

}  // namespace
}  // namespace tolvane
