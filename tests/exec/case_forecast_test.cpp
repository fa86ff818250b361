// The forecast against the machine's own file system, where names that
// differ only in letter case may be one name (NTFS, a Linux folder with case
// folding) or two: what it foresees is what the batch then does.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "batch_fixture.h"
#include "exec/forecast.h"

namespace tolvane {
namespace {

using testing::BatchRenameTest;
using testing::ListOf;
using testing::TreeOf;
using testing::WriteFile;

// A default RowForecast is a row expected to succeed, so it stands for success in the tables
// below.
constexpr RowForecast kOk{};
constexpr RowForecast kExists{ForecastVerdict::TargetExists};
// The second value is the index of the row that took the name first, so a forecast blaming another
// row would not compare equal.
constexpr RowForecast kTakenByRow0{ForecastVerdict::TakenByEarlierRow, 0};
constexpr RowForecast kSourceMissing{ForecastVerdict::SourceMissing};

// A batch in each kind of folder: what the forecast says and what the disk
// holds after, where case is ignored and where it counts.
struct CaseBatch {
  const char* label;
  // Maps name to content. The content identifies the file, so the maps of the folder afterwards
  // show which file ended under which name.
  std::map<std::string, std::string> before;
  std::vector<std::pair<Text, Text>> rows;
  std::vector<RowForecast> ignoringCase;
  std::map<std::string, std::string> afterIgnoringCase;
  std::vector<RowForecast> byteForByte;
  std::map<std::string, std::string> afterByteForByte;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaseBatch; a failing parameter then prints as its label.
void PrintTo(const CaseBatch& c, std::ostream* os) { *os << c.label; }

// Take rows a to B, then b to c. Where case is ignored, B is the entry b until row 1 moves it to
// c; where case counts, B is free from the start. Both rows succeed either way.
const std::vector<CaseBatch> kCaseBatches = {
    {"a change of case alone",
     {{"a.txt", "A"}},
     {{"a.txt", "A.TXT"}},
     {kOk},
     {{"A.TXT", "A"}},
     {kOk},
     {{"A.TXT", "A"}}},
    {"an entry's name but for case",
     {{"a.txt", "A"}, {"b.txt", "B"}},
     {{"a.txt", "B.TXT"}},
     {kExists},
     {{"a.txt", "A"}, {"b.txt", "B"}},
     {kOk},
     {{"B.TXT", "A"}, {"b.txt", "B"}}},
    {"two new names apart only in case",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "x"}, {"b", "X"}},
     {kOk, kTakenByRow0},
     {{"x", "A"}, {"b", "B"}},
     {kOk, kOk},
     {{"x", "A"}, {"X", "B"}}},
    {"the row that changed a name's case holds it",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "A"}, {"b", "a"}},
     {kOk, kTakenByRow0},
     {{"A", "A"}, {"b", "B"}},
     {kOk, kOk},
     {{"A", "A"}, {"a", "B"}}},
    {"a swap that changes case on the way",
     {{"a.txt", "A"}, {"b.txt", "B"}},
     {{"a.txt", "B.TXT"}, {"b.txt", "A.txt"}},
     {kOk, kOk},
     {{"B.TXT", "A"}, {"A.txt", "B"}},
     {kOk, kOk},
     {{"B.TXT", "A"}, {"A.txt", "B"}}},
    {"a chain where case is ignored, two free names where it counts",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "B"}, {"b", "c"}},
     {kOk, kOk},
     {{"B", "A"}, {"c", "B"}},
     {kOk, kOk},
     {{"B", "A"}, {"c", "B"}}},
    {"a cycle in one kind of folder, two free names in the other",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "B"}, {"b", "A"}},
     {kOk, kOk},
     {{"B", "A"}, {"A", "B"}},
     {kOk, kOk},
     {{"B", "A"}, {"A", "B"}}},
    {"the old spelling is the entry a row gave the new one",
     {{"a", "A"}},
     {{"a", "A"}, {"a", "c"}},
     {kOk, kSourceMissing},
     {{"A", "A"}},
     {kOk, kSourceMissing},
     {{"A", "A"}}},
};

// The case, and whether its folder is first made one that folds case.
class CaseForecastTest : public BatchRenameTest,
                         public ::testing::WithParamInterface<std::tuple<CaseBatch, bool>> {};

TEST_P(CaseForecastTest, ForeseesWhatTheBatchDoes) {
  const auto& [c, foldingFolder] = GetParam();
  if (foldingFolder) {
    if (!testing::MakeCaseIgnoring(testing::Utf8FromPath(work_))) {
      GTEST_SKIP() << "no file system here folds case in a folder (ext4 or f2fs made with the "
                      "casefold feature, tmpfs mounted with casefold)";
    }
    // Without this stop, a folder that did not really fold would be held to the byte-for-byte
    // expectations and could pass without testing folding.
    ASSERT_TRUE(fileSystem_->IgnoresCase(directory_));
  }
  // Files are written only after folding is set, as Linux accepts that flag only on an empty
  // folder.
  for (const auto& [name, content] : c.before) WriteFile(work_ / name, content);
  // The folder itself is asked, not the parameter: an unprepared folder may ignore case too, and
  // then both runs expect the same columns.
  const bool ignoresCase = fileSystem_->IgnoresCase(directory_);
  RenameList list = ListOf(c.rows);

  // The names must be read before the batch runs, since it changes them.
  FolderNames folder = ReadFolderNames(*fileSystem_, directory_);
  const std::vector<RowForecast> forecasts = ForecastBatch(list, &folder, *fileSystem_);
  EXPECT_EQ(forecasts, ignoresCase ? c.ignoringCase : c.byteForByte) << c.label;

  static_cast<void>(Run(list));
  for (int r = 0; r < list.RowCount(); ++r) {
    // Checked in both directions: a row foreseen to fail must not succeed, and one foreseen to
    // succeed must.
    EXPECT_EQ(list.CellText(r, Column::Result) == kResultSucceeded,
              !forecasts[static_cast<std::size_t>(r)].Fails())
        << c.label << ", row " << r;
  }
  // Map keys compare byte for byte, so a wrong spelling such as a.txt for A.TXT fails even where
  // the folder takes them for one name.
  EXPECT_EQ(TreeOf(work_), ignoresCase ? c.afterIgnoringCase : c.afterByteForByte) << c.label;
}

// Eight batches, each with and without a prepared folder, give sixteen tests.
INSTANTIATE_TEST_SUITE_P(Table, CaseForecastTest,
                         ::testing::Combine(::testing::ValuesIn(kCaseBatches), ::testing::Bool()));

}  // namespace
}  // namespace tolvane
