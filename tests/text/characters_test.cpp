#include "text/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

struct SplitCase {
  std::string text;
  std::vector<Text> characters;
  std::vector<int> starts;
};

class SplitCharactersTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCharactersTest, WalksCharacters) {
  EXPECT_EQ(SplitCharacters(GetParam().text), GetParam().characters);
  EXPECT_EQ(CharacterStarts(GetParam().text), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCharactersTest,
    testing::Values(SplitCase{"", {}, {}}, SplitCase{"ab", {"a", "b"}, {0, 1}},
                    // 中 then a: the lead byte takes the byte after it.
                    SplitCase{"\xD6\xD0"
                              "a",
                              {"\xD6\xD0", "a"},
                              {0, 2}},
                    // A second byte that looks like an ASCII letter still belongs to its lead byte.
                    SplitCase{"\x81"
                              "Ab",
                              {"\x81"
                               "A",
                               "b"},
                              {0, 2}},
                    // 0x80 and 0xFF count as lead bytes too.
                    SplitCase{"\x80"
                              "a\xFF"
                              "b",
                              {"\x80"
                               "a",
                               "\xFF"
                               "b"},
                              {0, 2}},
                    // A lead byte standing last is a one-byte character.
                    SplitCase{"a\xD6", {"a", "\xD6"}, {0, 1}},
                    SplitCase{"\xD6\xD0\xCE", {"\xD6\xD0", "\xCE"}, {0, 2}}));

}  // namespace
}  // namespace tolvane
