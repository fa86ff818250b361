/*
 * Pins down sequence numbering at three levels: the helpers NumberWidth, PadWithZeros and
 * SequenceNumber, the preview pass built over a RenameList, and the limits that guard it. A pass
 * first looks at its mode flag, then checks the start and after it the increment, and writes the
 * NewName column only if both are accepted. Row 0 shows the start as typed, while later rows show
 * start + increment * row cut to a whole number, all zero-filled to one shared width. Tests of
 * refused or unchecked passes rely on ListOf's "untouched" preset to show that no row was written.
 */
#include "rules/sequence_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "rule_rows.h"
#include "text/number.h"

namespace tolvane {
namespace {

using testing_rows::ListOf;
using testing_rows::NewNames;
using Status = PassOutcome::Status;
using Names = std::vector<Text>;

// Rows named a, b, c and so on.
RenameList LetterRows(int count) {
  RenameList list;
  // Each name is a single character counted up from 'a', so a count above 26 would run past 'z'.
  // NewName gets no preset here, unlike in ListOf.
  for (int i = 0; i < count; ++i) list.AppendRow(Text(1, static_cast<char>('a' + i)));
  return list;
}

// OriginalAsSuffix puts the number first, so padding and sign stand at the front of the expected
// names. Both affixes are empty, leaving start and increment as the only inputs that vary.
SequenceSettings Suffixed(const char* start, const char* increment) {
  return {true, start, increment, SequenceStyle::OriginalAsSuffix, "", ""};
}

TEST(SequencePreviewPassTest, StylesInBothKinds) {
  struct Case {
    SequenceStyle style;
    ListingKind kind;
    Names expected;
  };
  // With Files the number goes before the extension, and Rename keeps that extension: a.txt gives
  // a-1.txt or p1s.txt. With Folders and None the dot has no meaning, so a.txt gives a.txt-1, and
  // Rename drops the whole name. The affixes p and s show up only under Rename.
  const Case cases[] = {
      {SequenceStyle::OriginalAsPrefix, ListingKind::Files, {"a-1.txt", "b-2.txt", "c-3"}},
      {SequenceStyle::OriginalAsSuffix, ListingKind::Files, {"1-a.txt", "2-b.txt", "3-c"}},
      {SequenceStyle::Rename, ListingKind::Files, {"p1s.txt", "p2s.txt", "p3s"}},
      {SequenceStyle::OriginalAsPrefix, ListingKind::Folders, {"a.txt-1", "b.txt-2", "c-3"}},
      {SequenceStyle::OriginalAsSuffix, ListingKind::Folders, {"1-a.txt", "2-b.txt", "3-c"}},
      {SequenceStyle::Rename, ListingKind::Folders, {"p1s", "p2s", "p3s"}},
      {SequenceStyle::OriginalAsPrefix, ListingKind::None, {"a.txt-1", "b.txt-2", "c-3"}},
      {SequenceStyle::Rename, ListingKind::None, {"p1s", "p2s", "p3s"}},
  };
  for (const Case& c : cases) {
    RenameList list = ListOf({"a.txt", "b.txt", "c"});
    const PassOutcome outcome =
        SequencePreviewPass({true, "1", "1", c.style, "p", "s"}, c.kind, list);
    EXPECT_EQ(outcome.status, Status::Valid);
    EXPECT_TRUE(outcome.rowsWritten);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(NewNames(list), c.expected);
  }
}

// The width is stated apart from the names because row 0 can be longer than it: "007" stays three
// bytes in a sequence of width 2.
struct NumberingCase {
  const char* start;
  const char* increment;
  int rows;
  int width;
  Names expected;
};

// PrintToString quotes and escapes the start, so an empty one or one of raw GB18030 bytes stays
// readable in a failure report. The test library finds this overload by argument type, so it must
// stay in the namespace of the struct.
void PrintTo(const NumberingCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.start) << " + " << c.increment << " x " << c.rows;
}

class SequenceNumberingTest : public testing::TestWithParam<NumberingCase> {};

TEST_P(SequenceNumberingTest, NumbersRowsInOrder) {
  const NumberingCase& c = GetParam();
  RenameList list = LetterRows(c.rows);
  // A refused pass would leave the names unwritten, so the test stops here rather than go on to
  // compare them.
  ASSERT_EQ(SequencePreviewPass(Suffixed(c.start, c.increment), ListingKind::Folders, list).status,
            Status::Valid);
  EXPECT_EQ(NewNames(list), c.expected);
  EXPECT_EQ(NumberWidth(TextToNumber(c.start), TextToNumber(c.increment), c.rows), c.width);
}

// The width is taken one step past the last row: ten rows from 0 by 1 reach 10, hence two digits
// although the last number is 9. From 5 by 2.5 over four rows the values 5, 7.5, 10 and 12.5 are
// cut to 5, 7, 10 and 12, and the width comes from 15.
INSTANTIATE_TEST_SUITE_P(
    Examples, SequenceNumberingTest,
    testing::Values(
        NumberingCase{
            "0",
            "1",
            10,
            2,
            {"00-a", "01-b", "02-c", "03-d", "04-e", "05-f", "06-g", "07-h", "08-i", "09-j"}},
        NumberingCase{
            "0", "1", 9, 1, {"0-a", "1-b", "2-c", "3-d", "4-e", "5-f", "6-g", "7-h", "8-i"}},
        NumberingCase{"1",
                      "1",
                      9,
                      2,
                      {"01-a", "02-b", "03-c", "04-d", "05-e", "06-f", "07-g", "08-h", "09-i"}},
        NumberingCase{"007", "1", 3, 2, {"007-a", "08-b", "09-c"}},
        NumberingCase{"5", "2.5", 4, 2, {"05-a", "07-b", "10-c", "12-d"}},
        NumberingCase{"5.7", "1", 3, 1, {"5.7-a", "6-b", "7-c"}},
        NumberingCase{"", "1", 3, 1, {"0-a", "1-b", "2-c"}}));

// A single row still counts one increment ahead: 7 + 5 = 12 gives width 2 and "07", while the
// typed "5.7" already has three bytes and gets no zero. An empty start counts as 0 and is filled
// up from nothing, so "" with increment 10 gives "00".
INSTANTIATE_TEST_SUITE_P(
    Edges, SequenceNumberingTest,
    testing::Values(
        // Row 0 keeps the start as typed, full-width digits included.
        NumberingCase{"\xA3\xB1", "1", 3, 1, {"\xA3\xB1-a", "2-b", "3-c"}},
        NumberingCase{"\xA3\xB1", "\xA3\xB2", 2, 1, {"\xA3\xB1-a", "3-b"}},
        // Increments just under 1 give values just under whole numbers.
        NumberingCase{"0", "0.99999995", 3, 1, {"0-a", "0-b", "1-c"}},
        // A single row: the typed start, filled to the width of start + increment.
        NumberingCase{"7", "5", 1, 2, {"07-a"}}, NumberingCase{"5.7", "5", 1, 2, {"5.7-a"}},
        NumberingCase{"", "1", 1, 1, {"0-a"}}, NumberingCase{"", "10", 1, 2, {"00-a"}}));

// The third argument is the row count, and the number measured is start + increment * count, cut
// to a whole number. Thus (1, 1, 9) measures 10 and (5, 2.5, 4) measures 15. No rows at all still
// gives width 1.
TEST(NumberWidthTest, GrowsAtPowersOfTenOfTheRowCount) {
  EXPECT_EQ(NumberWidth(0, 1, 0), 1);
  EXPECT_EQ(NumberWidth(0, 1, 9), 1);
  EXPECT_EQ(NumberWidth(0, 1, 10), 2);
  EXPECT_EQ(NumberWidth(0, 1, 99), 2);
  EXPECT_EQ(NumberWidth(0, 1, 100), 3);
  EXPECT_EQ(NumberWidth(1, 1, 9), 2);
  EXPECT_EQ(NumberWidth(5, 2.5, 4), 2);
  EXPECT_EQ(NumberWidth(9999999, 999999, 1), 8);
  // A wrapped, negative number counts its minus sign.
  EXPECT_EQ(NumberWidth(9999999, 999999, 2149), 11);
}

// The decimal point counts towards the width like a digit. A width of zero or below must return
// the text unchanged, so the length comparison has to hold for negative values.
TEST(PadWithZerosTest, FillsButNeverShortens) {
  EXPECT_EQ(PadWithZeros("7", 3), "007");
  EXPECT_EQ(PadWithZeros("", 2), "00");
  EXPECT_EQ(PadWithZeros("5.7", 2), "5.7");
  EXPECT_EQ(PadWithZeros("123", 3), "123");
  EXPECT_EQ(PadWithZeros("12", 0), "12");
  EXPECT_EQ(PadWithZeros("12", -1), "12");
  EXPECT_EQ(PadWithZeros("\xA3\xB1", 3), "0\xA3\xB1");  // widths count bytes
}

TEST(SequenceNumberTest, TruncatesAndWrapsTo32Bits) {
  EXPECT_EQ(SequenceNumber(5, 2.5, 1), 7);
  EXPECT_EQ(SequenceNumber(5, 2.5, 3), 12);
  EXPECT_EQ(SequenceNumber(0, 0.99999995, 1), 0);
  // Row 2137 is the last to fit in a signed 32-bit integer. The next value, 2147997861, less 2^32
  // gives -2146969435. Row 5000 reaches 5009994999, which wraps once to a positive number again.
  EXPECT_EQ(SequenceNumber(9999999, 999999, 2137), 2146997862);
  EXPECT_EQ(SequenceNumber(9999999, 999999, 2138), -2146969435);
  EXPECT_EQ(SequenceNumber(9999999, 999999, 2148), -2136969445);
  EXPECT_EQ(SequenceNumber(9999999, 999999, 5000), 715027703);  // past 2^32
}

TEST(SequencePreviewPassTest, RowNumbersWrapInLongLists) {
  RenameList list;
  // The count of 2149 puts the width calculation on a wrapped, negative value of eleven
  // characters. That is why even row 0 gets four zeros before its seven digits, and why the
  // negative rows need no filling.
  for (int i = 0; i < 2149; ++i) list.AppendRow("r");
  ASSERT_EQ(SequencePreviewPass(Suffixed("9999999", "999999"), ListingKind::Folders, list).status,
            Status::Valid);
  EXPECT_EQ(list.CellText(0, Column::New), "00009999999-r");
  EXPECT_EQ(list.CellText(1, Column::New), "00010999998-r");
  EXPECT_EQ(list.CellText(2137, Column::New), "02146997862-r");
  EXPECT_EQ(list.CellText(2138, Column::New), "-2146969435-r");
  EXPECT_EQ(list.CellText(2148, Column::New), "-2136969445-r");
}

struct LimitCase {
  const char* start;
  const char* increment;
  std::string_view message;  // empty when accepted
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.start) << ", " << testing::PrintToString(c.increment);
}

class SequenceLimitsTest : public testing::TestWithParam<LimitCase> {};

// One row is enough, since the limits concern only the two typed numbers. A refusal must both
// return the exact message and leave the row alone.
TEST_P(SequenceLimitsTest, ValidatesStartThenIncrement) {
  const LimitCase& c = GetParam();
  RenameList list = ListOf({"a"});
  const PassOutcome outcome =
      SequencePreviewPass(Suffixed(c.start, c.increment), ListingKind::Files, list);
  if (c.message.empty()) {
    EXPECT_EQ(outcome.status, Status::Valid);
    EXPECT_TRUE(outcome.rowsWritten);
    EXPECT_NE(list.CellText(0, Column::New), "untouched");
  } else {
    EXPECT_EQ(outcome.status, Status::Invalid);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_FALSE(outcome.rowsWritten);
    EXPECT_EQ(list.CellText(0, Column::New), "untouched");
  }
}

// Both limits allow a tiny margin: 9999999.00000005 and -0.00000005 pass as starts, 9999999.1 and
// -0.1 do not. An increment of 0.99999995 passes but 0.5 fails. Blank text is accepted as a start
// yet refused as an increment, and a start too large for a double gets the ordinary start message.
INSTANTIATE_TEST_SUITE_P(
    Limits, SequenceLimitsTest,
    testing::Values(LimitCase{"9999999", "1", ""}, LimitCase{"9999999.00000005", "1", ""},
                    LimitCase{"-0.00000005", "1", ""}, LimitCase{"", "1", ""},
                    LimitCase{"abc", "1", ""}, LimitCase{"0", "999999", ""},
                    LimitCase{"0", "0.99999995", ""}, LimitCase{"0", "999999.00000005", ""},
                    LimitCase{"9999999.1", "1", kSequenceStartMessage},
                    LimitCase{"-0.1", "1", kSequenceStartMessage},
                    LimitCase{"1e999", "1", kSequenceStartMessage},
                    LimitCase{"\xA3\xAD\xA3\xB1", "1", kSequenceStartMessage},  // －１
                    LimitCase{"0", "999999.1", kSequenceIncrementMessage},
                    LimitCase{"0", "0.5", kSequenceIncrementMessage},
                    LimitCase{"0", "0", kSequenceIncrementMessage},
                    LimitCase{"0", "", kSequenceIncrementMessage},
                    // An invalid start hides a fault of the increment.
                    LimitCase{"-1", "0", kSequenceStartMessage}));

// The comparison is on GB18030 bytes, so saving the messages in another encoding or trimming the
// final blank fails here.
TEST(SequencePreviewPassTest, MessagesAreTheExactBytes) {
  // 9999999 > 编号头 ≥ 0
  EXPECT_EQ(kSequenceStartMessage, "9999999 > \xB1\xE0\xBA\xC5\xCD\xB7 \xA1\xDD 0");
  // 999999 > 增量 > 0 (one blank at the end)
  EXPECT_EQ(kSequenceIncrementMessage, "999999 > \xD4\xF6\xC1\xBF > 0 ");
}

TEST(SequencePreviewPassTest, RenameWithEmptyAffixesGivesNumberAndExtension) {
  RenameList list = ListOf({"a.txt", "\xD6\xD0\xCE\xC4.doc", "c"});  // 中文.doc
  SequencePreviewPass({true, "1", "1", SequenceStyle::Rename, "", ""}, ListingKind::Files, list);
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(NewNames(list), (Names{"1.txt", "2.doc", "3"}));
}

TEST(SequencePreviewPassTest, DoubleByteNamesAndAffixes) {
  RenameList list = ListOf({"\xD6\xD0\xCE\xC4.txt"});  // 中文.txt
  SequencePreviewPass({true, "1", "1", SequenceStyle::OriginalAsPrefix, "", ""}, ListingKind::Files,
                      list);
  EXPECT_EQ(list.CellText(0, Column::New), "\xD6\xD0\xCE\xC4-1.txt");
  // Runs on the same list, so this pass has to replace the NewName written by the one before.
  SequencePreviewPass({true, "1", "1", SequenceStyle::Rename, "\xD6\xD0", "\xCE\xC4"},
                      ListingKind::Files, list);
  // The literal is split because a hex escape takes in every hex digit after it; joined, the 1
  // would become part of the \xD0 escape.
  EXPECT_EQ(list.CellText(0, Column::New),
            "\xD6\xD0"
            "1\xCE\xC4.txt");
}

TEST(SequencePreviewPassTest, UncheckedModeWritesNothing) {
  RenameList list = ListOf({"a"});
  // Both numbers are outside the limits, so Untouched rather than Invalid shows that the mode flag
  // is tested before any validation.
  const PassOutcome outcome = SequencePreviewPass(
      {false, "-5", "0", SequenceStyle::Rename, "p", "s"}, ListingKind::Files, list);
  EXPECT_EQ(outcome.status, Status::Untouched);
  EXPECT_FALSE(outcome.rowsWritten);
  EXPECT_EQ(list.CellText(0, Column::New), "untouched");
}

// Validity depends on the numbers alone; having no row to write is not an error.
TEST(SequencePreviewPassTest, EmptyListWithValidNumbersIsValid) {
  RenameList list;
  EXPECT_EQ(SequencePreviewPass(Suffixed("0", "1"), ListingKind::Files, list).status,
            Status::Valid);
}

}  // namespace
}  // namespace tolvane
