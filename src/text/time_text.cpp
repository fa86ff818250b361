/*
 * Builds a date and time by appending each number and then its unit word, all in GB18030 bytes,
 * and leaves off the zero units at the end of the time.
 */
#include "text/time_text.h"

#include "text/number.h"

namespace tolvane {
namespace detail {
// GB18030 bytes of the date and time unit words.
constexpr std::string_view kYear = "\xC4\xEA";    // 年
constexpr std::string_view kMonth = "\xD4\xC2";   // 月
constexpr std::string_view kDay = "\xC8\xD5";     // 日
constexpr std::string_view kHour = "\xCA\xB1";    // 时
constexpr std::string_view kMinute = "\xB7\xD6";  // 分
constexpr std::string_view kSecond = "\xC3\xEB";  // 秒
}  // namespace detail

Text TimeToText(const DateTime& value) {
  Text text = NumberToText(value.year);
  text += detail::kYear;
  text += NumberToText(value.month);
  text += detail::kMonth;
  text += NumberToText(value.day);
  text += detail::kDay;
  // A unit also appears when only a smaller one is not zero, so no gap opens in the time: 0:00:05
  // gives 0时0分5秒, while midnight leaves the date alone.
  if (value.second != 0 || value.minute != 0 || value.hour != 0) {
    text += NumberToText(value.hour);
    text += detail::kHour;
  }
  if (value.second != 0 || value.minute != 0) {
    text += NumberToText(value.minute);
    text += detail::kMinute;
  }
  if (value.second != 0) {
    text += NumberToText(value.second);
    text += detail::kSecond;
  }
  return text;
}

}  // namespace tolvane
