/*
 * Checks the text of a single rename record line, byte for byte in GB18030, and the size bound
 * given for it. The parameterized cases feed one test body, which compares the line built as a new
 * string and the same line appended to existing text with one expected value. A separate test then
 * compares the length of built lines with the capacity computed from the two names alone. The
 * cases share no state, so they can run in any order.
 */
#include "exec/record.h"

#include <gtest/gtest.h>

#include <climits>

#include "text/time_text.h"

namespace tolvane {
namespace {

// GB18030 bytes of the pieces a line is checked against.
constexpr char kSeparator[] = "\xA1\xA1\xA3\xBA\xA1\xA1";  // "　：　"
// Nine double-byte characters, so 18 bytes; with the 6 of the separator, a line spends 24 bytes on
// fixed text before its line end.
constexpr char kArrow[] =
    "\xA1\xA1\xA1\xA1\xA1\xF6\xA1\xF6\xA1\xFA\xA1\xF6\xA1\xF6\xA1\xA1\xA1\xA1";  // "　　■■→■■　　"

// The expected text is the complete line, including its closing CR LF. The label becomes part of
// the test's name, so it must be unique among the cases and hold no spaces or punctuation.
struct RecordLineCase {
  const char* label;
  Text oldName;
  Text newName;
  DateTime time;
  Text expected;
};

class RecordLineTest : public ::testing::TestWithParam<RecordLineCase> {};

// The pieces are time text, separator, old name, arrow, new name and line end. For the Ascii case
// that is 24 + 6 + 5 + 18 + 5 + 2 = 60 bytes.
TEST_P(RecordLineTest, BuildsTheSixPieces) {
  const RecordLineCase& c = GetParam();
  EXPECT_EQ(RecordLine(c.oldName, c.newName, c.time), c.expected);

  // Starting from non-empty text shows that the call adds at the end and keeps what was there; an
  // empty start could not tell appending from overwriting.
  Text appended = "before";
  AppendRecordLine(appended, TimeToText(c.time), c.oldName, c.newName);
  EXPECT_EQ(appended, "before" + c.expected);
}

// The date literals are split after each escaped character because a hex escape takes in every hex
// digit that follows: joined, \xEA and 5 would read as the single escape \xEA5. Each sum starts
// with a Text because two character arrays cannot be added.
INSTANTIATE_TEST_SUITE_P(Cases, RecordLineTest,
                         ::testing::Values(
                             // 2015年5月26日2时27分39秒
                             RecordLineCase{"Ascii",
                                            "a.txt",
                                            "b.txt",
                                            {2015, 5, 26, 2, 27, 39},
                                            Text("2015\xC4\xEA"
                                                 "5\xD4\xC2"
                                                 "26\xC8\xD5"
                                                 "2\xCA\xB1"
                                                 "27\xB7\xD6"
                                                 "39\xC3\xEB") +
                                                kSeparator + "a.txt" + kArrow + "b.txt\r\n"},
                             // 2015年5月26日: midnight drops the whole time of day
                             RecordLineCase{"Midnight",
                                            "a",
                                            "b",
                                            {2015, 5, 26, 0, 0, 0},
                                            Text("2015\xC4\xEA"
                                                 "5\xD4\xC2"
                                                 "26\xC8\xD5") +
                                                kSeparator + "a" + kArrow + "b\r\n"},
                             // 甲乙.txt → 报告.txt
                             RecordLineCase{"DoubleByteNames",
                                            "\xBC\xD7\xD2\xD2.txt",
                                            "\xB1\xA8\xB8\xE6.txt",
                                            {2015, 5, 26, 0, 0, 0},
                                            Text("2015\xC4\xEA"
                                                 "5\xD4\xC2"
                                                 "26\xC8\xD5") +
                                                kSeparator + "\xBC\xD7\xD2\xD2.txt" + kArrow +
                                                "\xB1\xA8\xB8\xE6.txt\r\n"},
                             // Names holding the separators themselves are written unchanged.
                             RecordLineCase{"SeparatorsInNames",
                                            kArrow,
                                            Text(kSeparator) + "\r\n",
                                            {2015, 5, 26, 0, 0, 0},
                                            Text("2015\xC4\xEA"
                                                 "5\xD4\xC2"
                                                 "26\xC8\xD5") +
                                                kSeparator + kArrow + kArrow + kSeparator +
                                                "\r\n\r\n"},
                             RecordLineCase{"EmptyNames",
                                            "",
                                            "",
                                            {2015, 5, 26, 0, 0, 0},
                                            Text("2015\xC4\xEA"
                                                 "5\xD4\xC2"
                                                 "26\xC8\xD5") +
                                                kSeparator + kArrow + "\r\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The capacity call gets no time, so its result must leave room for any time text.
TEST(RecordLineCapacityTest, HoldsTheLongestTimeText) {
  // INT_MIN has the longest decimal form of an int, 11 characters with its sign where int is 32
  // bits; the second entry is an ordinary date with two digits in every field after the year.
  const DateTime extremes[] = {{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                               {2015, 12, 31, 23, 59, 59}};
  for (const DateTime& time : extremes) {
    // The capacity is an upper bound, so a shorter line passes too.
    EXPECT_LE(RecordLine("old", "new", time).size(), RecordLineCapacity("old", "new"));
  }
}

}  // namespace
}  // namespace tolvane
