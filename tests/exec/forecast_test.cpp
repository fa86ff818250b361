#include "exec/forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "exec/batch_rename.h"
#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

struct Row {
  Text oldName;
  Text newName;
};

RenameList ListOf(const std::vector<Row>& rows) {
  RenameList list;
  for (const Row& row : rows)
    list.SetCellText(list.AppendRow(row.oldName), Column::New, row.newName);
  return list;
}

// The forecast over a folder of these names; ignoringCase stands for a
// folder that takes names apart only in case for one (NTFS, case folding),
// with the system's own case keys.
std::vector<RowForecast> Forecast(const std::vector<Text>& folder, const std::vector<Row>& rows,
                                  bool ignoringCase = false) {
  LinuxFileSystem fileSystem;
  const RenameList list = ListOf(rows);
  NameBlock block;
  for (const Text& name : folder) block.Add(name);
  FolderNames names = ignoringCase ? FolderNames(CaseKeysOf(block, fileSystem), true)
                                   : FolderNames(std::move(block));
  // A basis made while no NewName was written, as a window makes it before
  // the first pass and keeps it through the next ones, tells nothing apart.
  RenameList unnamed;
  for (const Row& row : rows) unnamed.AppendRow(row.oldName);
  const ForecastBasis basis(unnamed, &names, fileSystem);
  std::vector<RowForecast> forecasts = ForecastBatch(list, &names, fileSystem);
  EXPECT_EQ(ForecastBatch(list, &names, basis, fileSystem), forecasts);
  return forecasts;
}

struct ForecastCase {
  const char* what;
  std::vector<Text> folder;
  std::vector<Row> rows;
  std::vector<RowForecast> expected;
};

constexpr RowForecast kOk{};
constexpr RowForecast kExists{ForecastVerdict::TargetExists};
constexpr RowForecast kInvalid{ForecastVerdict::InvalidName};
constexpr RowForecast kUnnamed{ForecastVerdict::NoNewName};

class ForecastCases : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(ForecastCases, NamesEveryFailureAndItsCause) {
  const ForecastCase& c = GetParam();
  EXPECT_EQ(Forecast(c.folder, c.rows), c.expected) << c.what;
}

const Text kLong(256, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, ForecastCases,
    ::testing::Values(
        ForecastCase{"plain", {"a", "b"}, {{"a", "c"}, {"b", "d"}}, {kOk, kOk}},
        ForecastCase{"a folder entry that is not listed", {"a", "sub"}, {{"a", "sub"}}, {kExists}},
        ForecastCase{"two rows proposing one name",
                     {"a", "b"},
                     {{"a", "c"}, {"b", "c"}},
                     {kOk, {ForecastVerdict::TakenByEarlierRow, 0}}},
        ForecastCase{"a chain listed from its blocked end",
                     {"a", "b"},
                     {{"a", "b"}, {"b", "c"}},
                     {kOk, kOk}},
        ForecastCase{
            "a chain listed from its free end", {"a", "b"}, {{"b", "c"}, {"a", "b"}}, {kOk, kOk}},
        ForecastCase{"swap", {"a", "b"}, {{"a", "b"}, {"b", "a"}}, {kOk, kOk}},
        ForecastCase{"three-cycle closed by its last row",
                     {"a", "b", "c"},
                     {{"a", "c"}, {"b", "a"}, {"c", "b"}},
                     {kOk, kOk, kOk}},
        ForecastCase{"a chain ending at an entry no row moves",
                     {"a", "b", "x"},
                     {{"a", "b"}, {"b", "x"}},
                     {kExists, kExists}},
        ForecastCase{"a swap whose other row cannot take its name",
                     {"a", "b"},
                     {{"a", "b"}, {"b", ""}},
                     {kExists, kUnnamed}},
        ForecastCase{"the upper row wins the name a chain frees",
                     {"a", "b", "c"},
                     {{"a", "c"}, {"b", "c"}, {"c", "d"}},
                     {kOk, kExists, kOk}},
        ForecastCase{"a row keeping its name frees nothing",
                     {"a", "b"},
                     {{"a", "b"}, {"b", "b"}},
                     {kExists, kOk}},
        ForecastCase{"a swap with a row whose entry is gone",
                     {"a"},
                     {{"a", "b"}, {"b", "a"}},
                     {kOk, {ForecastVerdict::SourceMissing}}},
        ForecastCase{"two rows of one name are waited for by none",
                     {"a", "x"},
                     {{"x", "a"}, {"a", "y"}, {"a", "z"}},
                     {kExists, kOk, {ForecastVerdict::SourceMissing}}},
        ForecastCase{"a freed name taken, then wanted again",
                     {"a", "b", "c"},
                     {{"a", "x"}, {"b", "a"}, {"c", "a"}},
                     {kOk, kOk, {ForecastVerdict::TakenByEarlierRow, 1}}},
        ForecastCase{"unsound names",
                     {"a", "b", "c", "d", "e"},
                     {{"a", ""}, {"b", "."}, {"c", ".."}, {"d", "x/y"}, {"e", "\x81"}},
                     {kUnnamed, kInvalid, kInvalid, kInvalid, kInvalid}},
        ForecastCase{"255 bytes fit, 256 do not",
                     {"a", "b"},
                     {{"a", Text(255, 'y')}, {"b", kLong}},
                     {kOk, {ForecastVerdict::NameTooLong}}},
        ForecastCase{"the same name, case apart, is another name",
                     {"a", "A"},
                     {{"a", "A"}, {"A", "A"}},
                     {kExists, kOk}},
        ForecastCase{"the source is gone", {"b"}, {{"a", "c"}}, {{ForecastVerdict::SourceMissing}}},
        ForecastCase{"a name an earlier row gives is that row's entry, not this row's",
                     {"a", "b"},
                     {{"b", "c"}, {"a", "b"}, {"b", "d"}},
                     {kOk, kOk, {ForecastVerdict::SourceMissing}}},
        ForecastCase{"an empty list", {"a"}, {}, {}}));

class CaseIgnoringForecastCases : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(CaseIgnoringForecastCases, NamesApartOnlyInCaseAreOneName) {
  const ForecastCase& c = GetParam();
  EXPECT_EQ(Forecast(c.folder, c.rows, true), c.expected) << c.what;
}

// α Α, я Я, ａ Ａ, and 中, which has no case.
const Text kAlpha = "\xA6\xC1";
const Text kCapitalAlpha = "\xA6\xA1";
const Text kYa = "\xA7\xF1";
const Text kCapitalYa = "\xA7\xC1";
const Text kFullWidthA = "\xA3\xE1";
const Text kFullWidthCapitalA = "\xA3\xC1";
const Text kMiddle = "\xD6\xD0";

INSTANTIATE_TEST_SUITE_P(
    Table, CaseIgnoringForecastCases,
    ::testing::Values(
        ForecastCase{"an entry's name but for case is taken",
                     {"a.txt", "B.txt"},
                     {{"a.txt", "b.TXT"}},
                     {kExists}},
        ForecastCase{"two new names apart only in case",
                     {"a", "b"},
                     {{"a", "x.txt"}, {"b", "X.TXT"}},
                     {kOk, {ForecastVerdict::TakenByEarlierRow, 0}}},
        ForecastCase{"a change of case alone renames the row's own entry",
                     {"a.txt", "b.txt"},
                     {{"a.txt", "A.TXT"}, {"b.txt", "b.txt"}},
                     {kOk, kOk}},
        ForecastCase{"the new spelling is taken by the row that gave it",
                     {"a", "b"},
                     {{"a", "A"}, {"b", "a"}},
                     {kOk, {ForecastVerdict::TakenByEarlierRow, 0}}},
        ForecastCase{"the old spelling is that row's entry now",
                     {"a", "b"},
                     {{"a", "A"}, {"a", "c"}},
                     {kOk, {ForecastVerdict::SourceMissing}}},
        ForecastCase{"a swap that changes case on the way",
                     {"a.txt", "b.txt"},
                     {{"a.txt", "B.TXT"}, {"b.txt", "A.txt"}},
                     {kOk, kOk}},
        ForecastCase{"changes of case alone wait for nothing",
                     {"a", "A.txt"},
                     {{"a", "A"}, {"A.txt", "a.txt"}},
                     {kOk, kOk}},
        ForecastCase{
            "a chain through another spelling", {"a", "b"}, {{"a", "B"}, {"b", "c"}}, {kOk, kOk}},
        ForecastCase{"a row changing its own case frees no name",
                     {"a", "b"},
                     {{"a", "B"}, {"b", "B"}},
                     {kExists, kOk}},
        ForecastCase{"a name freed in one case is taken in another",
                     {"a", "b"},
                     {{"a", "c"}, {"b", "A"}},
                     {kOk, kOk}},
        ForecastCase{"Greek, Cyrillic and full-width letters fold; Chinese has no case",
                     {kAlpha, kYa, kFullWidthA, kMiddle, "m"},
                     {{"m", kCapitalAlpha},
                      {"m", kCapitalYa},
                      {"m", kFullWidthCapitalA},
                      {"m", kMiddle + "x"}},
                     {kExists, kExists, kExists, kOk}}));

TEST(ForecastBatch, NamesAnEarlierBatchGaveAreTakenInEveryCase) {
  RenameList list = ListOf({{"a", "B"}, {"c", "b"}});
  list.SetRenamedTo(0, "B");
  LinuxFileSystem fileSystem;
  NameBlock block;
  for (const Text name : {"B", "c"}) block.Add(name);
  FolderNames folder(CaseKeysOf(block, fileSystem), true);
  EXPECT_EQ(ForecastBatch(list, &folder, fileSystem),
            (std::vector<RowForecast>{{ForecastVerdict::AlreadyRenamed}, kExists}));
}

TEST(ForecastBatch, RowsAnEarlierBatchRenamedAreNotRenamedAgain) {
  RenameList list = ListOf({{"a", "b"}, {"c", "d"}});
  list.SetRenamedTo(0, "b");
  LinuxFileSystem fileSystem;
  FolderNames folder({"b", "c"});
  const auto forecasts = ForecastBatch(list, &folder, fileSystem);
  EXPECT_EQ(forecasts, (std::vector<RowForecast>{{ForecastVerdict::AlreadyRenamed}, kOk}));
  // Done, not failing: a batch after a successful one counts no failure.
  EXPECT_TRUE(forecasts[0].Done());
  EXPECT_EQ(FailingCount(forecasts), 0);
}

// Rows without a new name are not tried: counted apart from the failures,
// and a row done by an earlier batch counts as neither.
TEST(ForecastBatch, RowsWithoutANewNameAreCountedApart) {
  RenameList list = ListOf({{"a", ""}, {"b", "x"}, {"c", ""}, {"d", "e"}, {"f", ""}});
  list.SetRenamedTo(4, "g");
  LinuxFileSystem fileSystem;
  FolderNames folder({"a", "b", "c", "d", "g", "x"});
  const auto forecasts = ForecastBatch(list, &folder, fileSystem);
  EXPECT_EQ(forecasts, (std::vector<RowForecast>{
                           kUnnamed, kExists, kUnnamed, kOk, {ForecastVerdict::AlreadyRenamed}}));
  EXPECT_EQ(FailingCount(forecasts), 1);
  EXPECT_EQ(UnnamedCount(forecasts), 2);
  // The same without the folder's names.
  EXPECT_EQ(UnnamedCount(ForecastAlone(list, fileSystem)), 2);
}

// The program's own files in a folder: the record, the history, a damaged
// history set aside, and elsewhere a hard link to the record under its
// name. The forecast marks every row the batch refuses, for the batch's
// reason, and the batch then refuses exactly those; a name of theirs in
// another folder, or a name that is theirs but for one letter, is a file
// like any other.
struct ProgramFileCase {
  const char* what;
  bool recordFolder;  // the folder chosen holds the record
  std::vector<std::string> files;
  std::vector<std::string> recordLinks;  // hard links to the record's files
  std::vector<Row> rows;
  std::vector<RowForecast> expected;
};

class ProgramFileCases : public ::testing::TestWithParam<ProgramFileCase> {};

constexpr RowForecast kProgramFile{ForecastVerdict::ProgramFile};

TEST_P(ProgramFileCases, AreForeseenAsTheBatchRefusesThem) {
  const ProgramFileCase& c = GetParam();
  testing::TempTree tree;
  const fs::path record = tree.Root() / "record";
  const fs::path other = tree.Root() / "other";
  fs::create_directories(record);
  fs::create_directories(other);
  const fs::path work = c.recordFolder ? record : other;
  for (const std::string& name : c.files) testing::WriteFile(work / name, name);
  for (const std::string& name : c.recordLinks) {
    testing::WriteFile(record / name, "record's " + name);
    fs::create_hard_link(record / name, work / name);
  }
  LinuxFileSystem fileSystem(Text(record.string()));
  ProgramFiles programFiles(fileSystem, fileSystem.RecordFilePath());
  const Text directory = work.string() + "/";
  RenameList list = ListOf(c.rows);
  FolderNames folder(fileSystem.ReadNames(directory));
  const ForecastBasis basis(list, &folder, fileSystem, &programFiles, directory);
  const std::vector<RowForecast> forecasts = ForecastBatch(list, &folder, basis, fileSystem);
  EXPECT_EQ(forecasts, c.expected) << c.what;

  const BatchOutcome outcome = BatchRename(directory, list, fileSystem, [] { return DateTime{}; });
  for (int r = 0; r < list.RowCount(); ++r) {
    const RowForecast& forecast = forecasts[static_cast<std::size_t>(r)];
    const bool succeeded = list.CellText(r, Column::Result) == kResultSucceeded;
    EXPECT_EQ(succeeded, !forecast.Fails()) << c.what << ", row " << r;
    const std::uint32_t note = list.ResultNote(r);
    const bool refusedAsOwn =
        note != 0 && outcome.failures[note - 1].fault == RenameFault::ProgramFile;
    EXPECT_EQ(refusedAsOwn, forecast == kProgramFile) << c.what << ", row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    InTheirFolderAndElsewhere, ProgramFileCases,
    ::testing::Values(ProgramFileCase{"the record, the history and what it set aside",
                                      true,
                                      {"jl.txt", "tolvane-history.txt",
                                       "tolvane-history.txt.damaged-0a1b2c3d", "a.txt"},
                                      {},
                                      {{"jl.txt", "x"},
                                       {"tolvane-history.txt", "y"},
                                       {"tolvane-history.txt.damaged-0a1b2c3d", "z"},
                                       {"a.txt", "b.txt"}},
                                      {kProgramFile, kProgramFile, kProgramFile, kOk}},
                      // A row that wants the record's name, or whose name a row below
                      // would free by renaming the record, meets the record still there.
                      ProgramFileCase{"a chain and a swap through the record",
                                      true,
                                      {"jl.txt", "a", "b"},
                                      {},
                                      {{"a", "jl.txt"}, {"jl.txt", "a"}, {"b", "jl.txt"}},
                                      {kExists, kProgramFile, kExists}},
                      ProgramFileCase{
                          "their names in another folder, and a name theirs but for case",
                          false,
                          {"jl.txt", "tolvane-history.txt", "JL.TXT"},
                          {},
                          {{"jl.txt", "x"}, {"tolvane-history.txt", "y"}, {"JL.TXT", "z"}},
                          {kOk, kOk, kOk}},
                      ProgramFileCase{"a hard link to the record in another folder",
                                      false,
                                      {"a"},
                                      {"jl.txt"},
                                      {{"jl.txt", "x"}, {"a", "b"}},
                                      {kProgramFile, kOk}}));

// Every file's content directly in folder, sorted.
std::vector<std::string> ContentsIn(const fs::path& folder) {
  std::vector<std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) contents.push_back(testing::ReadFile(entry.path()));
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

// Random lists over a few short names, so that collisions, chains, swaps,
// duplicates and unsound names are common, forecast and then renamed for
// real: the forecast must agree with the batch on every row, in a first
// batch and in a second one over the same rows. Between the two, someone
// else changes the folder: takes a file away, saves another file under a
// file's name, or saves a new file under a name the first batch freed. No
// batch ever overwrites a file.
TEST(ForecastBatch, AgreesWithTheBatchOnRandomLists) {
  std::mt19937 random(20261213);
  // A hidden name and a Chinese one (中) as well: the folder's names must
  // hold them as the listing does not.
  const std::vector<Text> pool = {"a", "b",     "c",     "d",  "e",        "f",
                                  "A", "a.txt", "b.txt", ".h", "\xD6\xD0", "c.txt"};
  const std::vector<Text> unsound = {"", ".", "..", "x/y", "\x81", kLong};
  const auto pick = [&](const auto& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 300; ++round) {
    testing::TempTree tree;
    const fs::path work = tree.Root() / "work";
    fs::create_directory(work);
    LinuxFileSystem fileSystem(Text((tree.Root()).string()));
    RenameList list;
    std::vector<Text> listed;
    std::vector<std::string> contents;
    for (const Text& name : pool) {
      const int roll = std::uniform_int_distribution<int>(0, 9)(random);
      const fs::path path = work / *Utf8FromText(name);
      if (roll < 5) {
        testing::WriteFile(path, name);
        contents.push_back(name);
        listed.push_back(name);
      } else if (roll < 6) {
        fs::create_directory(path);  // in the folder, not in the list
      }
    }
    std::shuffle(listed.begin(), listed.end(), random);
    for (const Text& name : listed) list.AppendRow(name);
    const Text directory = work.string() + "/";
    for (int batch = 0; batch < 2; ++batch) {
      if (batch == 1) {
        // Away to a folder beside, so no inode is free to be reused.
        const fs::path away = tree.Root() / "away";
        fs::create_directory(away);
        std::vector<std::string> files;
        std::vector<std::string> freed;
        for (const auto& entry : fs::directory_iterator(work)) {
          if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        }
        for (int r = 0; r < list.RowCount(); ++r) {
          const std::string name = *Utf8FromText(list.CellText(r, Column::Original));
          if (!list.RenamedTo(r).empty() && !fs::exists(work / name)) freed.push_back(name);
        }
        const int changes = std::uniform_int_distribution<int>(0, 3)(random);
        for (int change = 0; change < changes; ++change) {
          const std::string content = "outside " + std::to_string(change);
          const int kind = std::uniform_int_distribution<int>(0, 2)(random);
          if (kind == 2 && !freed.empty()) {
            const std::string name = pick(freed);
            if (fs::exists(work / name)) continue;
            testing::WriteFile(work / name, content);
            contents.push_back(content);
            continue;
          }
          if (files.empty()) continue;
          const std::string name = pick(files);
          if (!fs::is_regular_file(work / name)) continue;
          std::erase(contents, testing::ReadFile(work / name));
          fs::rename(work / name, away / content);
          if (kind == 1) {
            testing::WriteFile(work / name, content);
            contents.push_back(content);
          }
        }
      }
      // A basis made over other new names, as a window keeps one from
      // keystroke to keystroke: the forecast over it must not tell.
      FolderNames folder(fileSystem.ReadNames(directory));
      const ForecastBasis basis(list, &folder, fileSystem);
      for (int r = 0; r < list.RowCount(); ++r) {
        const bool sound = std::uniform_int_distribution<int>(0, 9)(random) > 0;
        list.SetCellText(r, Column::New, sound ? pick(pool) : pick(unsound));
      }
      const auto forecasts = ForecastBatch(list, &folder, fileSystem);
      // The forecast's overlay left the index as it was: a second one agrees.
      ASSERT_EQ(ForecastBatch(list, &folder, basis, fileSystem), forecasts);
      static_cast<void>(BatchRename(directory, list, fileSystem, [] { return DateTime{}; }));
      for (int r = 0; r < list.RowCount(); ++r) {
        const bool succeeded = list.CellText(r, Column::Result) == kResultSucceeded;
        ASSERT_EQ(succeeded, !forecasts[static_cast<std::size_t>(r)].Fails())
            << "round " << round << " batch " << batch << " row " << r << ": "
            << list.CellText(r, Column::Original) << " -> " << list.CellText(r, Column::New);
      }
      std::sort(contents.begin(), contents.end());
      ASSERT_EQ(ContentsIn(work), contents) << "round " << round << " batch " << batch;
    }
  }
}

}  // namespace
}  // namespace tolvane
