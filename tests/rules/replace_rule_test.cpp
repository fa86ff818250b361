/*
 * Tests the proposals ReplacePreviewPass writes when a sought text is replaced in the names of a
 * RenameList. The settings, the box that triggered the pass and the listing kind decide the
 * outcome together. In a file listing the search covers the base name and the extension is kept,
 * unless changeExtension swaps the extension and skips the search. For folders the whole name is
 * searched and changeExtension has no effect. When a non-empty text is sought and not found, the
 * proposal is empty, not the original name.
 */
#include "rules/replace_rule.h"

#include <gtest/gtest.h>

#include "rule_rows.h"
#include "support/four_byte_text.h"

namespace tolvane {
namespace {

using testing_rows::ListOf;
using testing_rows::NewNames;
using Status = PassOutcome::Status;

struct ReplaceCase {
  ListingKind kind;
  const char* original;
  const char* find;
  const char* replaceWith;
  bool ignoreCase;
  bool changeExtension;
  const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.original) << " find " << testing::PrintToString(c.find) << " -> "
       << testing::PrintToString(c.expected);
}

class ReplaceExamplesTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceExamplesTest, ProposesNewName) {
  const ReplaceCase& c = GetParam();
  const ReplaceSettings settings{true, c.find, c.replaceWith, c.ignoreCase, c.changeExtension};
  // With a non-empty FindBox both triggers give the same proposals.
  for (const ReplaceTrigger trigger : {ReplaceTrigger::FindBox, ReplaceTrigger::ReplaceWithBox}) {
    // A new list per trigger keeps the proposals of the first run from passing for those of the
    // second.
    RenameList list = ListOf({c.original});
    const PassOutcome outcome = ReplacePreviewPass(settings, trigger, c.kind, list);
    EXPECT_EQ(list.CellText(0, Column::New), c.expected);
    EXPECT_EQ(list.CellText(0, Column::Original), c.original);
    EXPECT_EQ(outcome.status, Status::Valid);
    // This holds for a name without a match too: its cell is written with an empty text.
    EXPECT_TRUE(outcome.rowsWritten);
    EXPECT_TRUE(outcome.message.empty());
  }
}

constexpr auto kFiles = ListingKind::Files;
constexpr auto kFolders = ListingKind::Folders;

// With changeExtension set, the sought "any" and "x" do not occur in the file names, and the new
// extension is still applied. In a.b.c the last dot belongs to the extension, so one dot is
// replaced; for the same reason txt is not found in notes.txt.
INSTANTIATE_TEST_SUITE_P(
    Examples, ReplaceExamplesTest,
    testing::Values(
        ReplaceCase{kFiles, "photo_001.JPG", "photo", "img", false, false, "img_001.JPG"},
        ReplaceCase{kFiles, "Photo_002.jpg", "photo", "img", false, false, ""},
        ReplaceCase{kFiles, "Photo_002.jpg", "photo", "img", true, false, "img_002.jpg"},
        ReplaceCase{kFiles, "PHOTO_photo.jpg", "photo", "x", true, false, "x_x.jpg"},
        ReplaceCase{kFiles, "a.b.c", ".", "_", false, false, "a_b.c"},
        ReplaceCase{kFiles, "a.b.c", ".", "_", true, false, "a_b.c"},
        ReplaceCase{kFiles, "notes.txt", "txt", "md", false, false, ""},
        ReplaceCase{kFiles, "notes.txt", "txt", "md", true, false, ""},
        ReplaceCase{kFiles, "report.txt", "any", "md", false, true, "report.md"},
        ReplaceCase{kFiles, "report.txt", "", ".md", true, true, "report.md"},
        ReplaceCase{kFiles, "archive.tar.gz", "x", "zip", false, true, "archive.tar.zip"},
        ReplaceCase{kFiles, "README", "x", "txt", true, true, "README.txt"},
        ReplaceCase{kFiles, ".bashrc", "x", "bak", false, true, ".bak"},
        ReplaceCase{kFiles, "report.txt", "x", "", true, true, "report."},
        ReplaceCase{kFolders, "2019 photos", "2019", "2020", false, false, "2020 photos"},
        ReplaceCase{kFolders, "2019 photos", "2019", "2020", true, true, "2020 photos"},
        ReplaceCase{kFolders, "release 1.0", ".", "_", true, false, "release 1_0"},
        ReplaceCase{kFolders, "release 1.0", ".", "_", false, true, "release 1_0"},
        ReplaceCase{kFolders, "docs", "x", "y", false, false, ""},
        ReplaceCase{kFolders, "docs", "x", "y", true, true, ""}));

// Matches are taken from the left without overlap: aa in aaa gives b and a leftover a. In the last
// case the dot belongs to the character 81 2E, so the file has no extension and b is found; a
// split there would leave no b in the base and give an empty proposal.
INSTANTIATE_TEST_SUITE_P(
    Edges, ReplaceExamplesTest,
    testing::Values(ReplaceCase{kFiles, "aaa.txt", "aa", "b", false, false, "ba.txt"},
                    ReplaceCase{kFolders, "notes.txt", "txt", "md", false, false, "notes.md"},
                    ReplaceCase{kFolders, "Docs DOCS", "docs", "x", true, false, "x x"},
                    ReplaceCase{kFolders, "Docs DOCS", "docs", "x", false, false, ""},
                    // Full-width Ａ never matches full-width ａ.
                    ReplaceCase{kFolders, "\xA3\xC1", "\xA3\xE1", "x", true, false, ""},
                    // 中文 does not contain the bytes D0 CE across its two characters.
                    ReplaceCase{kFiles, "\xD6\xD0\xCE\xC4.txt", "\xD0\xCE", "x", false, false, ""},
                    ReplaceCase{kFiles, "\xD6\xD0\xCE\xC4.txt", "\xCE\xC4", "x", false, false,
                                "\xD6\xD0x.txt"},
                    // A "." that is a second byte does not split off an extension.
                    ReplaceCase{kFiles, "a\x81.b", "b", "c", false, false, "a\x81.c"}));

// 😀 is 94 39 FC 36, so with a 6 behind it the byte 36 occurs twice, and just the second one is a
// character that can match.
INSTANTIATE_TEST_SUITE_P(
    FourByte, ReplaceExamplesTest,
    testing::Values(
        ReplaceCase{kFiles, GB_GRINNING "a.txt", "a", GB_CJK_20000, false, false,
                    GB_GRINNING GB_CJK_20000 ".txt"},
        ReplaceCase{kFolders, GB_GRINNING GB_GRINNING, GB_GRINNING, "x", true, false, "xx"},
        // 𠂺ꐓ holds the bytes of 𠀀 only across its boundary: not found.
        ReplaceCase{kFolders, GB_CJK_200BA GB_YI_A413, GB_CJK_20000, "x", false, false, ""},
        ReplaceCase{kFiles, GB_CJK_200BA GB_YI_A413 ".txt", GB_CJK_20000, "x", true, false, ""},
        // The digit 6 that ends 😀 is no character of its own.
        ReplaceCase{kFolders, GB_GRINNING "6", "6", "x", false, false, GB_GRINNING "x"},
        ReplaceCase{kFolders, GB_GRINNING, "6", "x", false, false, ""}));

TEST(ReplacePreviewPassTest, EmptyFindBoxDependsOnKindAndTrigger) {
  const ReplaceSettings settings{true, "", "new", true, false};
  struct Case {
    ListingKind kind;
    ReplaceTrigger trigger;
    std::vector<Text> expected;
    bool rowsWritten;
  };
  // For files, FindBox proposes the original names, but .profile has an empty base and gets an
  // empty proposal; ReplaceWithBox leaves the rows alone. Folders get their original names under
  // both. The status is Valid even where nothing is written, so a caller has to look at
  // rowsWritten to tell the cases apart.
  const Case cases[] = {
      {kFiles, ReplaceTrigger::FindBox, {"a.txt", "", "README"}, true},
      {kFiles, ReplaceTrigger::ReplaceWithBox, {"untouched", "untouched", "untouched"}, false},
      {kFolders, ReplaceTrigger::FindBox, {"a.txt", ".profile", "README"}, true},
      {kFolders, ReplaceTrigger::ReplaceWithBox, {"a.txt", ".profile", "README"}, true},
  };
  for (const Case& c : cases) {
    RenameList list = ListOf({"a.txt", ".profile", "README"});
    const PassOutcome outcome = ReplacePreviewPass(settings, c.trigger, c.kind, list);
    EXPECT_EQ(NewNames(list), c.expected);
    EXPECT_EQ(outcome.rowsWritten, c.rowsWritten);
    EXPECT_EQ(outcome.status, Status::Valid);
  }
}

TEST(ReplacePreviewPassTest, ChangeExtensionIgnoresFindBoxAndTrigger) {
  // With changeExtension off, an empty find and ReplaceWithBox would leave file rows unwritten.
  // Here both rows are written, and b gains an extension it did not have.
  const ReplaceSettings settings{true, "", "md", true, true};
  RenameList list = ListOf({"a.txt", "b"});
  ReplacePreviewPass(settings, ReplaceTrigger::ReplaceWithBox, kFiles, list);
  EXPECT_EQ(NewNames(list), (std::vector<Text>{"a.md", "b.md"}));
}

TEST(ReplacePreviewPassTest, UncheckedModeWritesNothing) {
  for (const ReplaceTrigger trigger : {ReplaceTrigger::FindBox, ReplaceTrigger::ReplaceWithBox}) {
    RenameList list = ListOf({"photo.jpg", "b"});
    // photo would match the first name, so the unchanged cells are due to the unchecked mode and
    // not to a failed search.
    const PassOutcome outcome =
        ReplacePreviewPass({false, "photo", "img", true, false}, trigger, kFiles, list);
    EXPECT_EQ(outcome.status, Status::Untouched);
    EXPECT_FALSE(outcome.rowsWritten);
    EXPECT_EQ(NewNames(list), (std::vector<Text>{"untouched", "untouched"}));
  }
}

TEST(ReplacePreviewPassTest, BeforeAnyListingLeavesStatusAloneAndWorksOnWholeName) {
  RenameList list = ListOf({"a.b"});
  // With None the pass writes a proposal yet reports Untouched, where the delete and insert passes
  // report Valid. changeExtension is ignored as for folders; had it applied, a.b would become a._
  // instead.
  const PassOutcome outcome = ReplacePreviewPass({true, ".", "_", true, true},
                                                 ReplaceTrigger::FindBox, ListingKind::None, list);
  EXPECT_EQ(outcome.status, Status::Untouched);
  EXPECT_EQ(list.CellText(0, Column::New), "a_b");
}

TEST(ReplacePreviewPassTest, EmptyListIsValidAndWritesNothing) {
  RenameList list;
  const PassOutcome outcome =
      ReplacePreviewPass({true, "a", "b", true, false}, ReplaceTrigger::FindBox, kFolders, list);
  EXPECT_EQ(outcome.status, Status::Valid);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(ReplacePreviewPassTest, LeavesResultColumnAlone) {
  RenameList list = ListOf({"a.txt"});
  // The Result cell is filled first so that a pass that cleared it would be noticed.
  list.SetCellText(0, Column::Result, Text(kResultSucceeded));
  ReplacePreviewPass({true, "a", "b", true, false}, ReplaceTrigger::FindBox, kFiles, list);
  EXPECT_EQ(list.CellText(0, Column::New), "b.txt");
  EXPECT_EQ(list.CellText(0, Column::Result), kResultSucceeded);
}

TEST(ReplacePreviewPassTest, OverwritesLongerEarlierProposals) {
  // The second argument of ListOf is the text the New cells start with. The proposal is far
  // shorter, so a cell overwritten in part would keep a tail of the old text.
  RenameList list = ListOf({"ab.txt"}, "a much longer earlier proposal that needs the heap.txt");
  ReplacePreviewPass({true, "a", "", true, false}, ReplaceTrigger::FindBox, kFiles, list);
  EXPECT_EQ(list.CellText(0, Column::New), "b.txt");
}

}  // namespace
}  // namespace tolvane
