/*
 * Checks that a Cell holds the same bytes whether its text is stored inline or on the heap. The
 * parameterised tests start from lengths around the 31-byte limit, then copy, move, reassign, join
 * or cut the text, and compare it with a std::string built independently.
 */
#include "list/cell.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tolvane {
namespace {

// Texts across the inline limit of 31 bytes, with double-byte characters.
class CellTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  // Fills with two-byte characters and adds one fill byte only for odd sizes: 31 gives fifteen
  // characters plus the fill, 32 gives sixteen characters, 0 gives an empty string.
  [[nodiscard]] static std::string TextOf(std::size_t size, char fill = 'a') {
    std::string text;
    while (text.size() + 2 <= size) text += "\xD5\xD5";  // 照
    if (text.size() < size) text += fill;
    return text;
  }
};

TEST_P(CellTest, HoldsCopiesAndMovesTheWholeText) {
  const std::string text = TextOf(GetParam());
  Cell cell(text);
  EXPECT_EQ(cell, text);
  EXPECT_EQ(cell.size(), text.size());
  EXPECT_EQ(cell.IsInline(), text.size() <= 31);

  Cell copy(cell);
  EXPECT_EQ(copy, text);
  Cell moved(std::move(copy));
  EXPECT_EQ(moved, text);
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from cell is empty

  Cell assigned;
  assigned = cell;
  EXPECT_EQ(assigned, text);
  assigned = std::move(moved);
  EXPECT_EQ(assigned, text);
  assigned = assigned;  // NOLINT(misc-redundant-expression)
  EXPECT_EQ(assigned, text);
}

TEST_P(CellTest, TakesEveryOtherLengthInTurn) {
  // From this length to each other one and back: inline, heap and reuse of
  // a heap block that is large enough.
  Cell cell(TextOf(GetParam(), 'x'));
  for (const std::size_t size : {0U, 1U, 15U, 16U, 30U, 31U, 32U, 33U, 64U, 300U, 31U, 40U}) {
    cell = TextOf(size, 'y');
    EXPECT_EQ(cell, TextOf(size, 'y')) << size;
  }
  cell.clear();
  EXPECT_TRUE(cell.empty());
  EXPECT_EQ(cell, "");
}

TEST_P(CellTest, JoinsPiecesOverEveryOtherLength) {
  Cell cell(TextOf(GetParam(), 'x'));
  for (const std::size_t size : {0U, 16U, 31U, 32U, 300U, 33U, 5U}) {
    const std::string whole = TextOf(size, 'y');
    const std::string_view view = whole;
    const std::size_t third = size / 3;
    // The last piece takes the remainder: 32 splits into 10, 0, 10 and 12 bytes. A cut may fall
    // inside a two-byte character, as at byte 5 of 16, so joining must work on plain bytes.
    cell.AssignJoined({view.substr(0, third), "", view.substr(third, third), view.substr(2 * third)});
    EXPECT_EQ(cell, whole) << size;
    EXPECT_EQ(cell.IsInline(), size <= 31) << size;
  }
}

TEST_P(CellTest, AssignsAPieceOfItself) {
  // The tail keeps substr(2) valid even for length 0, where "tail" becomes "il" and then "i".
  const std::string text = TextOf(GetParam()) + "tail";
  Cell cell(text);
  // The source view points into the cell being overwritten. From length 30 the text goes from 34
  // to 32 and then 31 bytes, so the second cut reaches the inline limit.
  cell = cell.View().substr(2);
  EXPECT_EQ(cell, text.substr(2));
  cell = cell.View().substr(0, cell.size() - 1);
  EXPECT_EQ(cell, text.substr(2, text.size() - 3));
}

INSTANTIATE_TEST_SUITE_P(Lengths, CellTest,
                         ::testing::Values(0, 1, 15, 16, 27, 30, 31, 32, 33, 200));

TEST(CellTest, ComparesAsText) {
  EXPECT_EQ(Cell("abc"), "abc");
  EXPECT_NE(Cell("abc"), "abd");
  EXPECT_EQ(Cell("abc"), Cell("abc"));
  EXPECT_NE(Cell(std::string(40, 'a')), Cell(std::string(41, 'a')));
  EXPECT_EQ(Cell(), "");
}

}  // namespace
}  // namespace tolvane
