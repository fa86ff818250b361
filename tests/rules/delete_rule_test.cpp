/*
 * Tests the removal of a run of characters from a name, first through DeleteCharacters with plain
 * numbers, then through DeletePreviewPass, which reads the numbers from box texts and writes
 * proposals into a RenameList. Tables give worked results, and a second, literal implementation is
 * compared over a grid of inputs. Two rules shape the results: a removal that would leave nothing
 * gives the name back unchanged, and a count of 0 removes to the end. In a file listing the pass
 * works on the part before the extension, for folders on the whole name.
 */
#include "rules/delete_rule.h"

#include <gtest/gtest.h>

#include "rule_rows.h"
#include "support/four_byte_text.h"
#include "text/characters.h"

namespace tolvane {
namespace {

using testing_rows::ListOf;
using testing_rows::NewNames;
using Status = PassOutcome::Status;

// position counts from 1, and from the last character when fromEnd is set; the run then extends
// from there towards the start. Taking 2 at 2 from the end of abcdef removes e and d.
struct DeleteCase {
  const char* name;
  int count;
  int position;
  bool fromEnd;
  const char* expected;
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.name) << " count " << c.count << " at " << c.position
       << (c.fromEnd ? " from end" : "");
}

class DeleteCharactersTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteCharactersTest, RemovesCharacters) {
  const DeleteCase& c = GetParam();
  EXPECT_EQ(DeleteCharacters(c.name, c.count, c.position, c.fromEnd), c.expected);
}

// A run that passes the edge is cut there: 5 at 3 from the end of abcdef keeps the last two
// characters and drops the four before them. A position beyond the name removes nothing.
INSTANTIATE_TEST_SUITE_P(
    Examples, DeleteCharactersTest,
    testing::Values(
        DeleteCase{"abcdef", 2, 1, false, "cdef"}, DeleteCase{"abcdef", 2, 3, false, "abef"},
        DeleteCase{"abcdef", 10, 5, false, "abcd"}, DeleteCase{"abcdef", 1, 7, false, "abcdef"},
        DeleteCase{"abcdef", 6, 1, false, "abcdef"}, DeleteCase{"abcdef", 2, 1, true, "abcd"},
        DeleteCase{"abcdef", 2, 2, true, "abcf"}, DeleteCase{"abcdef", 4, 3, true, "ef"},
        DeleteCase{"abcdef", 5, 3, true, "ef"}, DeleteCase{"abcdef", 3, 6, true, "bcdef"},
        DeleteCase{"abc", 1, 5, true, "abc"}, DeleteCase{"abc", 5, 1, true, "abc"},
        // 中文ab: count 1 at 2 gives 中ab; count 2 at 2 from the end gives 中b.
        DeleteCase{"\xD6\xD0\xCE\xC4"
                   "ab",
                   1, 2, false,
                   "\xD6\xD0"
                   "ab"},
        DeleteCase{"\xD6\xD0\xCE\xC4"
                   "ab",
                   2, 2, true,
                   "\xD6\xD0"
                   "b"}));

// From the end, a count of 0 starts one character to the right of the position: 0 at 3 in abcdef
// removes e and f but keeps d.
INSTANTIATE_TEST_SUITE_P(
    Edges, DeleteCharactersTest,
    testing::Values(
        // A count of 0 removes from the position to the end.
        DeleteCase{"abcdef", 0, 3, false, "ab"}, DeleteCase{"abcdef", 0, 1, false, "abcdef"},
        DeleteCase{"abcdef", 0, 3, true, "abcd"}, DeleteCase{"abcdef", 0, 7, false, "abcdef"},
        DeleteCase{"abcdef", 1, 6, false, "abcde"}, DeleteCase{"abcdef", 1, 6, true, "bcdef"},
        DeleteCase{"abcdef", 6, 1, true, "abcdef"}, DeleteCase{"abcdef", 5, 2, true, "f"},
        DeleteCase{"", 1, 1, false, ""}, DeleteCase{"", 1, 1, true, ""},
        DeleteCase{"a", 1, 1, false, "a"},
        // Characters, not bytes: 中 is one character, a lead byte standing last too.
        DeleteCase{"\xD6\xD0"
                   "a",
                   1, 1, false, "a"},
        DeleteCase{"a\xD6\xD0"
                   "b",
                   1, 2, true, "ab"},
        DeleteCase{"ab\xD6", 1, 1, true, "ab"}, DeleteCase{"ab\xD6", 1, 3, false, "ab"},
        DeleteCase{"\x81"
                   "Ab",
                   1, 2, false,
                   "\x81"
                   "A"}));

// "ab😀" has three characters, so 5 at 3 from the end runs over the start, drops a and keeps the
// two after it.
INSTANTIATE_TEST_SUITE_P(FourByte, DeleteCharactersTest,
                         testing::Values(
                             // 😀a: deleting 1 at 1 gives a.
                             DeleteCase{GB_GRINNING "a", 1, 1, false, "a"},
                             DeleteCase{"a" GB_GRINNING "b", 1, 2, false, "ab"},
                             DeleteCase{GB_GRINNING GB_CJK_20000, 1, 1, true, GB_GRINNING},
                             DeleteCase{GB_GRINNING "a" GB_GRINNING, 2, 1, true, GB_GRINNING},
                             DeleteCase{"ab" GB_GRINNING, 5, 3, true, "b" GB_GRINNING},
                             DeleteCase{GB_GRINNING, 1, 1, false,
                                        GB_GRINNING},  // nothing would be left
                             DeleteCase{GB_GRINNING "a", 0, 2, true, GB_GRINNING},
                             // Cut short, the pattern keeps the double-byte rule: 94 39 | FC.
                             DeleteCase{"\x94\x39\xFC", 1, 1, false, "\xFC"}));

// The removal walked out literally, one character at a time with a skipping
// flag, as a second opinion on the byte-range arithmetic.
Text DeleteByWalking(std::string_view name, int count, int position, bool fromEnd) {
  const std::vector<Text> characters = SplitCharacters(name);
  const int size = static_cast<int>(characters.size());
  Text result;
  // Here the run reaches past the first character, so just the last position - 1 characters
  // survive. For abcdef with 5 at 3, 6 < 7 holds and ef is left.
  if (fromEnd && size < position + count - 1) {
    int counter = position;
    for (int k = size - 1; k >= 0; --k) {
      // Counting down before the insert makes position 1 stop at once with nothing kept.
      if (--counter == 0) break;
      result.insert(0, characters[static_cast<std::size_t>(k)]);
    }
  } else {
    // Turns the run into one counted from the start: size 6, count 2 and position 2 give 4, so d
    // and e go. The branch above has taken the cases where this would fall below 1.
    if (fromEnd) position = size - position - count + 2;
    bool skipping = false;
    int remaining = count;
    for (int k = 1; k <= size; ++k) {
      if (k == position) skipping = true;
      if (skipping) {
        // From a count of 0 the counter goes to -1 and moves away from 0, so skipping lasts to the
        // end of the name.
        if (--remaining == 0) skipping = false;
        continue;
      }
      result += characters[static_cast<std::size_t>(k - 1)];
    }
  }
  return result.empty() ? Text(name) : result;
}

TEST(DeleteCharactersTest, AgreesWithTheLiteralWalk) {
  for (const std::string_view name : {"", "a", "abcdef",
                                      "\xD6\xD0\xCE\xC4"
                                      "ab",
                                      "a\xD6\xD0"
                                      "b\xCE",
                                      "\x81"
                                      "Ab.c",
                                      GB_GRINNING "a" GB_CJK_20000 "b\xD6",
                                      "\x81\x30\x81"
                                      "A" GB_GRINNING GB_GRINNING}) {
    // The longest name has six characters, so both ranges run beyond it. Positions start at 1; a
    // position that truncates to 0 is left to the box cases below.
    for (int count = 0; count <= 8; ++count) {
      for (int position = 1; position <= 9; ++position) {
        for (const bool fromEnd : {false, true}) {
          EXPECT_EQ(DeleteCharacters(name, count, position, fromEnd),
                    DeleteByWalking(name, count, position, fromEnd))
              << testing::PrintToString(name) << " count " << count << " at " << position
              << (fromEnd ? " from end" : "");
        }
      }
    }
  }
}

struct BoxCase {
  const char* countText;
  const char* positionText;
  bool valid;
  const char* expected;  // NewName of "abcdef" when valid
};

void PrintTo(const BoxCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.countText) << ", " << testing::PrintToString(c.positionText);
}

class DeleteBoxesTest : public testing::TestWithParam<BoxCase> {};

TEST_P(DeleteBoxesTest, ValidatesBothThenTruncates) {
  const BoxCase& c = GetParam();
  RenameList list = ListOf({"abcdef"});
  const PassOutcome outcome =
      DeletePreviewPass({true, c.countText, c.positionText, false}, ListingKind::Folders, list);
  testing_rows::ExpectOneRowOutcome(outcome, list, c.valid, c.expected, kDeleteLimitsMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DeleteBoxesTest,
    testing::Values(BoxCase{"1", "1", true, "bcdef"}, BoxCase{"246", "1", true, "abcdef"},
                    BoxCase{"246.00000005", "2", true, "a"}, BoxCase{"1", "246", true, "abcdef"},
                    BoxCase{"1", "246.00000005", true, "abcdef"},
                    BoxCase{"2.9", "2.9", true, "adef"}, BoxCase{"0.99999995", "3", true, "ab"},
                    BoxCase{"0.99999995", "1", true, "abcdef"},
                    BoxCase{"1", "0.99999995", true, "abcdef"},
                    BoxCase{"\xA3\xB2", "\xA3\xB3", true, "abef"},  // ２, ３
                    BoxCase{"0", "1", false, ""}, BoxCase{"0.5", "1", false, ""},
                    BoxCase{"246.1", "1", false, ""}, BoxCase{"", "1", false, ""},
                    BoxCase{"x", "1", false, ""}, BoxCase{"1", "0", false, ""},
                    BoxCase{"1", "0.5", false, ""}, BoxCase{"1", "246.1", false, ""},
                    BoxCase{"1", "", false, ""}, BoxCase{"", "", false, ""},
                    BoxCase{"1e999", "1", false, ""}));

TEST(DeletePreviewPassTest, MessageIsTheExactBytes) {
  // The message is spelled in bytes so that the check does not depend on the encoding of this
  // source.
  EXPECT_EQ(kDeleteLimitsMessage,
            "\xC7\xEB\xC8\xB7\xC8\xCF\xCA\xE4\xC8\xEB\xB5\xC4\xD6\xB5\xD4\xDA 1-246"
            "\xD6\xAE\xBC\xE4");  // 请确认输入的值在 1-246之间
}

TEST(DeletePreviewPassTest, FilesNeverShortenTheExtension) {
  struct Case {
    DeleteSettings settings;
    std::vector<Text> expected;
  };
  // The base of a.txt is a single character and that of .txt is empty, so both come back
  // unchanged. archive.tar.gz splits at its last dot: 10 at 2 leaves a of archive.tar, then .gz.
  // README has no extension, so its whole name counts.
  const Case cases[] = {
      {{true, "1", "1", false}, {"eport.txt", "rchive.tar.gz", "a.txt", ".txt", "EADME"}},
      {{true, "10", "2", false}, {"r.txt", "a.gz", "a.txt", ".txt", "R"}},
      {{true, "2", "1", true}, {"repo.txt", "archive.t.gz", "a.txt", ".txt", "READ"}},
  };
  for (const Case& c : cases) {
    RenameList list = ListOf({"report.txt", "archive.tar.gz", "a.txt", ".txt", "README"});
    EXPECT_EQ(DeletePreviewPass(c.settings, ListingKind::Files, list).status, Status::Valid);
    EXPECT_EQ(NewNames(list), c.expected);
  }
  RenameList list = ListOf({"abc.txt"});
  DeletePreviewPass({true, "10", "2", false}, ListingKind::Files, list);
  EXPECT_EQ(list.CellText(0, Column::New), "a.txt");
}

TEST(DeletePreviewPassTest, FoldersAndNoListingWorkOnWholeName) {
  for (const ListingKind kind : {ListingKind::Folders, ListingKind::None}) {
    // Taking 4 at 1 from the end removes .txt, which a file listing would have kept.
    RenameList list = ListOf({"a.txt", "\xD6\xD0\xCE\xC4.txt"});  // 中文.txt
    EXPECT_EQ(DeletePreviewPass({true, "4", "1", true}, kind, list).status, Status::Valid);
    EXPECT_EQ(NewNames(list), (std::vector<Text>{"a", "\xD6\xD0\xCE\xC4"}));
  }
}

TEST(DeletePreviewPassTest, UncheckedModeWritesNothing) {
  RenameList list = ListOf({"abc"});
  // Both numbers are outside the limits, yet the status is not Invalid: an unchecked mode outranks
  // them. The New cell keeps the text ListOf put there.
  const PassOutcome outcome = DeletePreviewPass({false, "0", "0", true}, ListingKind::Files, list);
  EXPECT_EQ(outcome.status, Status::Untouched);
  EXPECT_FALSE(outcome.rowsWritten);
  EXPECT_EQ(list.CellText(0, Column::New), "untouched");
}

TEST(DeletePreviewPassTest, EmptyListWithValidNumbersIsValid) {
  RenameList list;
  EXPECT_EQ(DeletePreviewPass({true, "1", "1", false}, ListingKind::Files, list).status,
            Status::Valid);
}

}  // namespace
}  // namespace tolvane
