// The virtual clock: a step at each look, many at once, and waits that take no look.
#include "host/clock/virtual_clock.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(VirtualClockTest, EachLookReadsOneStepLater) {
  VirtualClock clock;
  EXPECT_EQ(clock.look(), kVirtualClockStep);
  EXPECT_EQ(clock.look(), 2 * kVirtualClockStep);
  clock.pass(3);
  EXPECT_EQ(clock.now(), 5 * kVirtualClockStep);
  clock.pass(-4);
  EXPECT_EQ(clock.now(), 5 * kVirtualClockStep);
}

// The looks that read a time before `time`, taken one by one, are as many as looksBefore says.
TEST(VirtualClockTest, LooksBeforeATimeAreTheLooksThatReadEarlier) {
  for (const Nanos time : {Nanos{0}, Nanos{1}, kVirtualClockStep, kVirtualClockStep + 1,
                           7 * kVirtualClockStep, 7 * kVirtualClockStep - 1}) {
    VirtualClock counted;
    std::int64_t looks = 0;
    while (counted.look() < time) ++looks;
    EXPECT_EQ(VirtualClock().looksBefore(time), looks) << time;
  }
}

TEST(VirtualClockTest, LooksUpToALimitReadItAtTheLatest) {
  VirtualClock clock;
  clock.pass(2);
  EXPECT_EQ(clock.looksUpTo(clock.now() + 3 * kVirtualClockStep + 1), 3);
  EXPECT_EQ(clock.looksUpTo(clock.now() + 3 * kVirtualClockStep), 3);
  EXPECT_EQ(clock.looksUpTo(clock.now() + 3 * kVirtualClockStep - 1), 2);
}

TEST(VirtualClockTest, AWaitMovesItOnButNeverBack) {
  VirtualClock clock;
  clock.waitUntil(12'345);
  EXPECT_EQ(clock.now(), 12'345);
  clock.waitUntil(5);
  EXPECT_EQ(clock.now(), 12'345);
  clock.returnTo(5);
  EXPECT_EQ(clock.now(), 5);
}

}  // namespace
}  // namespace crunchlet
