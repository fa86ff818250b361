#include "platform/clock.h"

#include <time.h>

namespace tolvane {

DateTime CurrentTime() {
  const time_t now = time(nullptr);
  // A batch asks for every record line, mostly within one second: the
  // time zone is worked out once a second.
  thread_local time_t lastAsked = -1;
  thread_local DateTime lastResult;
  if (now == lastAsked) return lastResult;
  struct tm local {};
  localtime_r(&now, &local);
  DateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  // A leap second (60) is shown as the last ordinary second.
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  lastAsked = now;
  lastResult = result;
  return result;
}

std::int64_t TickCount() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace tolvane
