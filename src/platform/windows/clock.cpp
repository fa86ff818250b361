/*
 * Gives local calendar time and a separate uptime counter.
 */
#include "platform/clock.h"

#include <windows.h>

namespace tolvane {

DateTime CurrentTime() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  DateTime result;
  result.year = local.wYear;
  result.month = local.wMonth;
  result.day = local.wDay;
  result.hour = local.wHour;
  result.minute = local.wMinute;
  result.second = local.wSecond;
  return result;
}

// Milliseconds since the system started; setting the clock does not move it.
std::int64_t TickCount() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace tolvane
