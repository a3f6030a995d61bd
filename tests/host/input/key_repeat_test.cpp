/*
 * Drives KeyRepeat with made-up times, so no test has to wait. A press starts the delay, takeDue()
 * hands out a repeat once its time has come, and nextDue() tells when that will be. Timing is set
 * before the press it should govern.
 */
#include "host/input/key_repeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace crunchlet {
namespace {

constexpr Nanos kMs = 1'000'000;
const Keystroke kUpKey = Keystroke::ofExtended(scan::kUp);

// The times at which repeats come out when the key is looked at every millisecond.
std::vector<Nanos> repeatTimes(KeyRepeat& repeat, Nanos until) {
  // The inner loop empties each look, so a burst would show as the same time listed twice.
  std::vector<Nanos> times;
  for (Nanos now = 0; now <= until; now += kMs) {
    while (repeat.takeDue(now)) times.push_back(now);
  }
  return times;
}

TEST(KeyRepeat, PowerOnRateUntilTheGameAsksForTheFastest) {
  KeyRepeat repeat;
  repeat.press(1, kUpKey, 0);
  std::vector<Nanos> times = repeatTimes(repeat, 700 * kMs);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0], 500 * kMs);
  EXPECT_NEAR(static_cast<double>(times[1] - times[0]), 91.7 * kMs, kMs);
}

TEST(KeyRepeat, FastestIs250MsThen30ASecond) {
  KeyRepeat repeat;
  repeat.setTiming(kFastestRepeat);
  repeat.press(1, kUpKey, 0);
  std::vector<Nanos> times = repeatTimes(repeat, 1250 * kMs);
  // The first repeat and 30 more in the next second. Counting each interval from the look that
  // noticed it would round 33.3 ms up to 34 and lose one.
  ASSERT_EQ(times.size(), 31u);
  EXPECT_EQ(times.front(), 250 * kMs);
  EXPECT_EQ(times.back(), 1250 * kMs);
}

TEST(KeyRepeat, OnlyTheLastPressedKeyRepeatsAndOnlyWhileHeld) {
  KeyRepeat repeat;
  repeat.setTiming(kFastestRepeat);
  repeat.press(1, kUpKey, 0);
  repeat.press(2, Keystroke::ofCharacter('a'), 100 * kMs);
  repeat.release(1);  // the older key lets go: the newer one goes on
  // 100 ms for the press plus the 250 ms delay.
  EXPECT_EQ(repeat.nextDue(), 350 * kMs);
  EXPECT_EQ(repeat.takeDue(350 * kMs), Keystroke::ofCharacter('a'));
  repeat.release(2);
  EXPECT_EQ(repeat.nextDue(), std::nullopt);
  EXPECT_EQ(repeat.takeDue(2000 * kMs), std::nullopt);
}

TEST(KeyRepeat, ALateLookGivesOneRepeatNotABurst) {
  KeyRepeat repeat;
  repeat.setTiming(kFastestRepeat);
  repeat.press(1, kUpKey, 0);
  EXPECT_TRUE(repeat.takeDue(1000 * kMs));
  EXPECT_FALSE(repeat.takeDue(1000 * kMs));
  EXPECT_EQ(repeat.nextDue(), 1000 * kMs + kFastestRepeat.interval);
}

}  // namespace
}  // namespace crunchlet
