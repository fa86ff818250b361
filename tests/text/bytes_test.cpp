/*
 * Checks the conversions between raw bytes and text: one way ends at the first zero byte, the
 * other adds no terminator.
 */
#include "text/bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

using namespace std::string_literals;

struct BytesCase {
  std::string bytes;
  std::string text;
};

class BytesToTextTest : public testing::TestWithParam<BytesCase> {};

TEST_P(BytesToTextTest, StopsAtFirstZero) {
  EXPECT_EQ(BytesToText(GetParam().bytes), GetParam().text);
}

// The s suffix keeps the bytes after an embedded zero; a plain literal would lose them before
// BytesToText saw them.
INSTANTIATE_TEST_SUITE_P(Cases, BytesToTextTest,
                         testing::Values(BytesCase{"ab\0c"s, "ab"}, BytesCase{""s, ""},
                                         BytesCase{"\0abc"s, ""}, BytesCase{"abc"s, "abc"},
                                         BytesCase{"abc\0"s, "abc"},
                                         BytesCase{"\xD6\xD0\0\xCE\xC4"s, "\xD6\xD0"}));

TEST(TextToBytesTest, CopiesBytesWithoutTerminator) {
  EXPECT_EQ(TextToBytes(""), "");
  // Split in two, since "a" is a hex digit and would join the escape before it.
  EXPECT_EQ(TextToBytes("\xD6\xD0"
                        "a"),
            "\xD6\xD0"
            "a");
  EXPECT_EQ(TextToBytes("ab").size(), 2U);
}

}  // namespace
}  // namespace tolvane
