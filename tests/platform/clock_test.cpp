/*
 * Checks that the wall clock gives plausible calendar fields and that the tick counter runs
 * forward in milliseconds.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tolvane {
namespace {

TEST(CurrentTime, IsTheLocalCalendarTimeInRange) {
  const DateTime now = CurrentTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  EXPECT_TRUE(now.second >= 0 && now.second <= 59);
}

TEST(TickCount, CountsMillisecondsForward) {
  const std::int64_t before = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::int64_t elapsed = TickCount() - before;
  EXPECT_GE(elapsed, 30);
  // Also catches a wrong unit: counted in microseconds, the sleep alone would reach 30,000.
  EXPECT_LT(elapsed, 30'000);
}

}  // namespace
}  // namespace tolvane
