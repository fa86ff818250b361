/*
 * Tests putting a text into a name, first through InsertAtPosition with a plain number, then
 * through InsertPreviewPass, which reads the position from a box text and writes proposals into a
 * RenameList. The position is the number of characters that stay in front of the text, so 0 puts
 * it first and a number larger than the name's length puts it last. Append puts it at the end
 * whatever the position. A box outside the limits refuses the pass and leaves the rows as they
 * were, even when appending.
 */
#include "rules/insert_rule.h"

#include <gtest/gtest.h>

#include "rule_rows.h"
#include "support/four_byte_text.h"

namespace tolvane {
namespace {

using testing_rows::ListOf;
using testing_rows::NewNames;
using Status = PassOutcome::Status;

// position may be negative or beyond the name here, as InsertAtPosition clamps both; the limits of
// 0 to 247 belong to the pass.
struct InsertCase {
  const char* name;
  const char* text;
  int position;
  bool append;
  const char* expected;
};

void PrintTo(const InsertCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.name) << " at " << c.position << (c.append ? " append" : "");
}

class InsertAtPositionTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertAtPositionTest, InsertsAfterPositionCharacters) {
  const InsertCase& c = GetParam();
  EXPECT_EQ(InsertAtPosition(c.name, c.text, c.position, c.append), c.expected);
}

// Position 200 on a three-character name acts as 3. In a中b position 2 is byte offset 3, behind 中
// and not inside it.
INSTANTIATE_TEST_SUITE_P(Examples, InsertAtPositionTest,
                         testing::Values(InsertCase{"abc", "X", 0, false, "Xabc"},
                                         InsertCase{"abc", "X", 1, false, "aXbc"},
                                         InsertCase{"abc", "X", 3, false, "abcX"},
                                         InsertCase{"abc", "X", 200, false, "abcX"},
                                         InsertCase{"abc", "X", 1, true, "abcX"},
                                         // a中b at 2 gives a中Xb; 中文 at 1 gives 中X文.
                                         InsertCase{"a\xD6\xD0"
                                                    "b",
                                                    "X", 2, false,
                                                    "a\xD6\xD0"
                                                    "Xb"},
                                         InsertCase{"\xD6\xD0\xCE\xC4", "X", 1, false,
                                                    "\xD6\xD0"
                                                    "X\xCE\xC4"}));

// An empty text leaves the name alone, and -3 acts as 0. 81 41 is one character although its
// second byte is the letter A, so position 1 lands after both bytes.
INSTANTIATE_TEST_SUITE_P(
    Edges, InsertAtPositionTest,
    testing::Values(InsertCase{"abc", "", 1, false, "abc"}, InsertCase{"abc", "X", 0, true, "abcX"},
                    // An empty name takes the text wherever it is put.
                    InsertCase{"", "X", 0, false, "X"}, InsertCase{"", "X", 5, false, "X"},
                    InsertCase{"", "X", 5, true, "X"},
                    // A lead byte standing last is one character.
                    InsertCase{"a\xD6", "X", 1, false, "aX\xD6"},
                    InsertCase{"a\xD6", "X", 2, false, "a\xD6X"},
                    // A second byte that looks like A stays with its lead byte.
                    InsertCase{"\x81"
                               "Ab",
                               "X", 1, false,
                               "\x81"
                               "AXb"},
                    InsertCase{"abc", "X", -3, false, "Xabc"}));

// 81 30 81 41 lacks the digit that would close a four-byte character, so it counts as 81 30 and 81
// 41, and position 1 falls between them. Two bytes can be told from four only by looking at what
// follows.
INSTANTIATE_TEST_SUITE_P(FourByte, InsertAtPositionTest,
                         testing::Values(
                             // A four-byte character is one character: 😀😀 at 1 gives 😀X😀.
                             InsertCase{GB_GRINNING GB_GRINNING, "X", 1, false,
                                        GB_GRINNING "X" GB_GRINNING},
                             InsertCase{GB_CJK_20000 GB_CJK_20000, GB_CJK_20000, 1, false,
                                        GB_CJK_20000 GB_CJK_20000 GB_CJK_20000},
                             InsertCase{GB_GRINNING GB_GRINNING, GB_CJK_20000, 1, false,
                                        GB_GRINNING GB_CJK_20000 GB_GRINNING},
                             InsertCase{"a" GB_GRINNING "b", "X", 2, false, "a" GB_GRINNING "Xb"},
                             InsertCase{GB_GRINNING, "X", 1, false, GB_GRINNING "X"},
                             InsertCase{GB_GRINNING, "X", 0, false, "X" GB_GRINNING},
                             // A lead byte and a digit without the rest of the pattern: two bytes.
                             InsertCase{"\x81\x30\x81"
                                        "A",
                                        "X", 1, false,
                                        "\x81\x30X\x81"
                                        "A"},
                             InsertCase{"\x94\x39\xFC", "X", 1, false, "\x94\x39X\xFC"}));

struct PositionCase {
  const char* positionText;
  bool valid;
  const char* expected;  // NewName of "abcdef" with text X when valid
};

void PrintTo(const PositionCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.positionText);
}

class InsertPositionBoxTest : public testing::TestWithParam<PositionCase> {};

TEST_P(InsertPositionBoxTest, ValidatesThenTruncates) {
  const PositionCase& c = GetParam();
  RenameList list = ListOf({"abcdef"});
  const PassOutcome outcome =
      InsertPreviewPass({true, "X", c.positionText, false}, ListingKind::Folders, list);
  testing_rows::ExpectOneRowOutcome(outcome, list, c.valid, c.expected, kInsertPositionMessage);
}

// An empty box or a word acts as 0, which lies within these limits; the delete boxes start at 1
// and refuse both. The range has a tiny tolerance and is checked before the fraction is cut off:
// 247.00000005 passes and 247.1 does not, although both would truncate to 247. The last entry is a
// full-width -1, which is read as a number and refused, not taken for a word.
INSTANTIATE_TEST_SUITE_P(
    Limits, InsertPositionBoxTest,
    testing::Values(PositionCase{"0", true, "Xabcdef"}, PositionCase{"", true, "Xabcdef"},
                    PositionCase{"abc", true, "Xabcdef"},
                    PositionCase{"-0.00000005", true, "Xabcdef"},
                    PositionCase{"2.9", true, "abXcdef"}, PositionCase{"247", true, "abcdefX"},
                    PositionCase{"247.00000005", true, "abcdefX"},
                    PositionCase{"\xA3\xB3", true, "abcXdef"},          // ３
                    PositionCase{"\xA1\xA1\xA3\xB2", true, "abXcdef"},  // ideographic space, ２
                    PositionCase{"247.1", false, ""}, PositionCase{"248", false, ""},
                    PositionCase{"-0.1", false, ""}, PositionCase{"-1", false, ""},
                    PositionCase{"1e999", false, ""}, PositionCase{"\xA3\xAD\xA3\xB1", false, ""}));

TEST(InsertPreviewPassTest, MessageIsTheExactBytes) {
  // Apart from its range, the text has the same bytes as the message of the delete rule.
  EXPECT_EQ(kInsertPositionMessage,
            "\xC7\xEB\xC8\xB7\xC8\xCF\xCA\xE4\xC8\xEB\xB5\xC4\xD6\xB5\xD4\xDA 0-247"
            "\xD6\xAE\xBC\xE4");  // 请确认输入的值在 0-247之间
}

TEST(InsertPreviewPassTest, FilesWorkOnBaseNameOnly) {
  struct Case {
    const char* position;
    std::vector<Text> expected;
  };
  // The bases have 6, 7, 6, 0 and 2 characters. Position 6 falls inside arc.tar, before its r, and
  // at the end of the other bases. The base of .txt is empty, so the text goes before its dot at
  // each of these positions.
  const Case cases[] = {
      {"6", {"report_v2.txt", "arc.ta_v2r.gz", "README_v2", "_v2.txt", "\xD6\xD0\xCE\xC4_v2.doc"}},
      {"0", {"_v2report.txt", "_v2arc.tar.gz", "_v2README", "_v2.txt", "_v2\xD6\xD0\xCE\xC4.doc"}},
      {"3", {"rep_v2ort.txt", "arc_v2.tar.gz", "REA_v2DME", "_v2.txt", "\xD6\xD0\xCE\xC4_v2.doc"}},
      {"1", {"r_v2eport.txt", "a_v2rc.tar.gz", "R_v2EADME", "_v2.txt", "\xD6\xD0_v2\xCE\xC4.doc"}},
  };
  for (const Case& c : cases) {
    // A new list per case starts with other text in the New cells, so a row the pass skipped would
    // show.
    RenameList list =
        ListOf({"report.txt", "arc.tar.gz", "README", ".txt", "\xD6\xD0\xCE\xC4.doc"});
    const PassOutcome outcome =
        InsertPreviewPass({true, "_v2", c.position, false}, ListingKind::Files, list);
    EXPECT_EQ(outcome.status, Status::Valid);
    EXPECT_EQ(NewNames(list), c.expected) << c.position;
  }
}

TEST(InsertPreviewPassTest, ArchiveExampleInsertsBeforeLastDotOnly) {
  RenameList list = ListOf({"archive.tar.gz"});
  InsertPreviewPass({true, "_v2", "3", false}, ListingKind::Files, list);
  EXPECT_EQ(list.CellText(0, Column::New), "arc_v2hive.tar.gz");
}

TEST(InsertPreviewPassTest, AppendIgnoresValidPositionAndStillRefusesInvalidOne) {
  // One list serves both calls: after 300 is refused, the rows must still show the X proposals of
  // the first call and no Y.
  RenameList list = ListOf({"report.txt", "ab"});
  EXPECT_EQ(InsertPreviewPass({true, "X", "1", true}, ListingKind::Files, list).status,
            Status::Valid);
  EXPECT_EQ(NewNames(list), (std::vector<Text>{"reportX.txt", "abX"}));

  const PassOutcome refused = InsertPreviewPass({true, "Y", "300", true}, ListingKind::Files, list);
  EXPECT_EQ(refused.status, Status::Invalid);
  EXPECT_EQ(NewNames(list), (std::vector<Text>{"reportX.txt", "abX"}));
}

TEST(InsertPreviewPassTest, FoldersAndNoListingWorkOnWholeName) {
  for (const ListingKind kind : {ListingKind::Folders, ListingKind::None}) {
    // Dots have no meaning here: the third character of a.b.c is b, so the dash follows it. The
    // name x is shorter than 3 and gets the dash at its end.
    RenameList list = ListOf({"a.b.c", "x"});
    EXPECT_EQ(InsertPreviewPass({true, "-", "3", false}, kind, list).status, Status::Valid);
    EXPECT_EQ(NewNames(list), (std::vector<Text>{"a.b-.c", "x-"}));
  }
}

TEST(InsertPreviewPassTest, EmptyTextProposesOriginalNames) {
  RenameList list = ListOf({"a.txt", "b"});
  // The rows are still written: the starting text of the cells gives way to the original names.
  InsertPreviewPass({true, "", "1", false}, ListingKind::Files, list);
  EXPECT_EQ(NewNames(list), (std::vector<Text>{"a.txt", "b"}));
}

TEST(InsertPreviewPassTest, UncheckedModeWritesNothing) {
  RenameList list = ListOf({"a.txt"});
  // In a checked mode 999 would be refused; here it brings neither a message nor an Invalid
  // status.
  const PassOutcome outcome =
      InsertPreviewPass({false, "X", "999", false}, ListingKind::Files, list);
  EXPECT_EQ(outcome.status, Status::Untouched);
  EXPECT_FALSE(outcome.rowsWritten);
  EXPECT_TRUE(outcome.message.empty());
  EXPECT_EQ(list.CellText(0, Column::New), "untouched");
}

TEST(InsertPreviewPassTest, EmptyListWithValidPositionIsValid) {
  RenameList list;
  EXPECT_EQ(InsertPreviewPass({true, "X", "0", false}, ListingKind::Files, list).status,
            Status::Valid);
}

}  // namespace
}  // namespace tolvane
