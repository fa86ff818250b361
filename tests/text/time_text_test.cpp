/*
 * Checks how a date and time is written out as GB18030 text with Chinese unit characters. Each row
 * pairs a value with the exact bytes expected, and a single parameterised test compares them.
 * Year, month and day are there in every row, while the time is written only as far as its last
 * non-zero part. A zero in front of such a part stays.
 */
#include "text/time_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct TimeCase {
  // Filled by position: year, month, day, hour, minute, second. Swapped numbers would still
  // compile, so keep to this order when adding a row.
  DateTime value;
  // Raw bytes, independent of the encoding of the source. Each literal ends after a unit character
  // because a digit right behind "\xEA" would be read as part of the escape.
  const char* expected;
};

class TimeToTextTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeToTextTest, WritesDateAndNonZeroTime) {
  // For 2:00:05 the zero minutes are written, since seconds follow: 2, 0 and 5 each get their
  // unit. For 2:00:00 the text ends after the hour, and at midnight it ends after the day.
  EXPECT_EQ(TimeToText(GetParam().value), GetParam().expected);
}

// GB18030 of 年 C4EA, 月 D4C2, 日 C8D5, 时 CAB1, 分 B7D6, 秒 C3EB.
INSTANTIATE_TEST_SUITE_P(Cases, TimeToTextTest,
                         testing::Values(
                             // 2015年5月26日2时27分39秒
                             TimeCase{{2015, 5, 26, 2, 27, 39},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"
                                      "2\xCA\xB1"
                                      "27\xB7\xD6"
                                      "39\xC3\xEB"},
                             // 2015年5月26日2时27分
                             TimeCase{{2015, 5, 26, 2, 27, 0},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"
                                      "2\xCA\xB1"
                                      "27\xB7\xD6"},
                             // 2015年5月26日2时
                             TimeCase{{2015, 5, 26, 2, 0, 0},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"
                                      "2\xCA\xB1"},
                             // 2015年5月26日 (midnight)
                             TimeCase{{2015, 5, 26, 0, 0, 0},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"},
                             // 2015年5月26日0时27分
                             TimeCase{{2015, 5, 26, 0, 27, 0},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"
                                      "0\xCA\xB1"
                                      "27\xB7\xD6"},
                             // 2015年5月26日2时0分5秒
                             TimeCase{{2015, 5, 26, 2, 0, 5},
                                      "2015\xC4\xEA"
                                      "5\xD4\xC2"
                                      "26\xC8\xD5"
                                      "2\xCA\xB1"
                                      "0\xB7\xD6"
                                      "5\xC3\xEB"},
                             // 2015年12月1日0时0分1秒: no leading zeros anywhere
                             TimeCase{{2015, 12, 1, 0, 0, 1},
                                      "2015\xC4\xEA"
                                      "12\xD4\xC2"
                                      "1\xC8\xD5"
                                      "0\xCA\xB1"
                                      "0\xB7\xD6"
                                      "1\xC3\xEB"}));

}  // namespace
}  // namespace tolvane
