#include "host/clock/look_pacer.h"

#include <gtest/gtest.h>

#include "state/delay.h"

namespace crunchlet {
namespace {

constexpr Nanos kStart = 5'000'000;

// A wait of back-to-back looks, each starting where the last one woke (plus `lateness`).
std::vector<LookPacer::Look> wait(LookPacer& pacer, int looks, Nanos lateness = 0) {
  std::vector<LookPacer::Look> seen;
  Nanos now = kStart;
  for (int i = 0; i < looks; ++i) {
    LookPacer::Look look = pacer.start(now);
    seen.push_back(look);
    now = std::max(now, look.due) + lateness;
    pacer.returned(now);
  }
  return seen;
}

TEST(LookPacerTest, APeriodIsOneDelayUnit) {
  // 65536 / 1193180 s is 54925493.2 ns.
  EXPECT_EQ(LookPacer::span(kDelayUnitsPerTick), 54'925'493);
  EXPECT_EQ(LookPacer::span(1), 1'017'138);
  // Long waits do not overflow or drift.
  EXPECT_EQ(LookPacer::span(kDelayUnitsPerTick * 1'000'000), 54'925'493'219'799);
}

TEST(LookPacerTest, AWaitsFirstLookIsDueAtOnceAndTheRestKeepToTheGrid) {
  LookPacer pacer;
  std::vector<LookPacer::Look> looks = wait(pacer, 6);
  EXPECT_EQ(looks[0].due, kStart);
  EXPECT_EQ(looks[0].sees, kStart);
  for (std::size_t i = 1; i < looks.size(); ++i) {
    const auto periods = static_cast<std::int64_t>(i);
    EXPECT_EQ(looks[i].sees, kStart + LookPacer::span(periods)) << i;
    EXPECT_EQ(looks[i].due, kStart + LookPacer::span(periods + 2)) << i;
  }
}

// k looks are k + 1 passes of a wait loop: Delay(n) looks n - 1 times and lasts n periods.
TEST(LookPacerTest, KLooksLastKPlusOnePeriods) {
  LookPacer pacer;
  std::vector<LookPacer::Look> looks = wait(pacer, 11);
  EXPECT_EQ(looks.back().due - kStart, LookPacer::span(12));
}

// Waking late does not shift the grid: the next look is due where it always was, and the
// times seen stay one period apart.
TEST(LookPacerTest, LateWakeUpsDoNotChangeWhatTheLooksSee) {
  LookPacer onTime;
  LookPacer late;
  std::vector<LookPacer::Look> expected = wait(onTime, 40);
  std::vector<LookPacer::Look> seen = wait(late, 40, 300'000);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].sees, expected[i].sees) << i;
    EXPECT_EQ(seen[i].due, expected[i].due) << i;
  }
}

TEST(LookPacerTest, WorkBetweenLooksStartsANewWait) {
  struct Case {
    const char* what;
    Nanos away;  // from the last look
    bool toldOfWork;
  };
  const Case cases[] = {
      {"told of other work", 1'000, true},
      {"more than a period away", LookPacer::span(1) + 1, false},
  };
  for (const Case& c : cases) {
    LookPacer pacer;
    std::vector<LookPacer::Look> looks = wait(pacer, 5);
    const Nanos back = looks.back().due + c.away;
    if (c.toldOfWork) pacer.otherWork();
    LookPacer::Look look = pacer.start(back);
    EXPECT_EQ(look.due, back) << c.what;
    EXPECT_EQ(look.sees, back) << c.what;
  }
}

TEST(LookPacerTest, AMomentsPauseBetweenLooksKeepsTheWait) {
  LookPacer pacer;
  std::vector<LookPacer::Look> looks = wait(pacer, 5);
  LookPacer::Look look = pacer.start(looks.back().due + 50'000);
  EXPECT_EQ(look.sees, looks.back().sees + LookPacer::span(5) - LookPacer::span(4));
}

TEST(LookPacerTest, AStallLongerThanATickStartsANewWait) {
  LookPacer pacer;
  wait(pacer, 3);
  pacer.start(kStart);  // due some periods on
  const Nanos stalled = kStart + 2 * LookPacer::span(kDelayUnitsPerTick);
  pacer.returned(stalled);
  LookPacer::Look look = pacer.start(stalled);
  EXPECT_EQ(look.due, stalled);
  EXPECT_EQ(look.sees, stalled);
}

}  // namespace
}  // namespace crunchlet
