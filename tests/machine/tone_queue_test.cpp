/*
 * Checks a timeline of tones measured in timer steps, with every time passed in by the caller, so
 * no clock or machine is needed. append places a tone at the end of the one before or at the given
 * time, whichever is later, and stopAll cuts the timeline short. tonesBetween shows which tones
 * touch a window, while counts and nextChange describe the queue at one instant. The tests share
 * step boundaries that are rounded down once per tone, so they compare exact nanoseconds.
 */
#include "machine/tone_queue.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace crunchlet {
namespace {

// Step boundaries of 2048 / 1193180 s, rounded down to the nanosecond.
constexpr Nanos kThreeSteps = 5'149'264;
// The last boundary of a 49-step tone before its end: from here on just one step remains.
constexpr Nanos kFortyEightSteps = 82'388'239;
constexpr Nanos kFortyNineSteps = 84'104'661;
constexpr Nanos kLongestTone = 112'485'693'692;  // 65535 steps

// A window end beyond anything the tests queue, so tonesBetween(0, kForever) returns the whole
// timeline still held.
constexpr Nanos kForever = Nanos{1} << 60;

TEST(ToneQueue, ToneLastsItsStepsFromNowWhenIdle) {
  ToneQueue tones;
  tones.append(1000, 49, 7'000);
  const auto timeline = tones.tonesBetween(0, kForever);
  ASSERT_EQ(timeline.size(), 1u);
  EXPECT_EQ(timeline[0].frequency, 1000);
  EXPECT_EQ(timeline[0].start, 7'000);
  EXPECT_EQ(timeline[0].end, 7'000 + kFortyNineSteps);
}

// The end must be worked out from the whole step count. Adding up 65535 steps already rounded down
// to 1'716'421 ns would end the tone 43'457 ns early.
TEST(ToneQueue, LongestToneEndsWithoutDrift) {
  ToneQueue tones;
  tones.append(1000, 65535, 0);
  EXPECT_EQ(tones.tonesBetween(0, kForever).at(0).end, kLongestTone);
  EXPECT_EQ(tones.counts(kLongestTone - 1).remaining, 1);
  EXPECT_EQ(tones.counts(kLongestTone).remaining, 0);
}

// A step that has begun still counts as remaining until its boundary. One nanosecond before the
// 48th boundary two steps are left, on it one is left, and at the tone's end none.
TEST(ToneQueue, RemainingStepsFallAtEachBoundary) {
  ToneQueue tones;
  tones.append(1000, 49, 0);
  struct Case {
    Nanos at;
    int remaining;
  };
  for (const Case& c :
       {Case{0, 49}, Case{1'716'420, 49}, Case{1'716'421, 48}, Case{kFortyEightSteps - 1, 2},
        Case{kFortyEightSteps, 1}, Case{kFortyNineSteps - 1, 1}, Case{kFortyNineSteps, 0}}) {
    EXPECT_EQ(tones.counts(c.at).remaining, c.remaining) << "at " << c.at;
    EXPECT_EQ(tones.counts(c.at).waiting, 0) << "at " << c.at;
  }
}

TEST(ToneQueue, QueuedTonesFollowWithoutGapAndCountAsWaiting) {
  ToneQueue tones;
  tones.append(1000, 3, 0);
  // Frequency 0 takes its place in the timeline like any other tone. The times 1'000 and 2'000 do
  // not set a start here, because the first tone is still sounding then.
  tones.append(0, 49, 1'000);
  tones.append(2000, 3, 2'000);
  const auto timeline = tones.tonesBetween(0, kForever);
  ASSERT_EQ(timeline.size(), 3u);
  EXPECT_EQ(timeline[1].start, kThreeSteps);
  EXPECT_EQ(timeline[2].start, kThreeSteps + kFortyNineSteps);
  EXPECT_EQ(timeline[2].end, kThreeSteps + kFortyNineSteps + kThreeSteps);

  // The sounding tone is not among the waiting ones, and remaining covers the sounding tone alone.
  // At kThreeSteps the first tone is over and the second has begun, so one tone waits and all 49
  // steps are left.
  EXPECT_EQ(tones.counts(2'000).waiting, 2);
  EXPECT_EQ(tones.counts(2'000).remaining, 3);
  EXPECT_EQ(tones.counts(kThreeSteps).waiting, 1);
  EXPECT_EQ(tones.counts(kThreeSteps).remaining, 49);
}

// The first tone ends at about 5 ms, so a start at its end would lie in the past; the later time
// given to append wins.
TEST(ToneQueue, ToneAppendedAfterSilenceStartsNow) {
  ToneQueue tones;
  tones.append(1000, 3, 0);
  tones.append(1000, 3, 50'000'000);
  EXPECT_EQ(tones.tonesBetween(0, kForever).at(1).start, 50'000'000);
}

TEST(ToneQueue, StopAllEndsTheSoundingToneAndDropsTheQueue) {
  ToneQueue tones;
  tones.append(1000, 49, 0);
  tones.append(2000, 49, 0);
  // At 10 ms the first tone is sounding and the second would begin only at about 84 ms, so the
  // first is cut to end here and the second vanishes from the timeline.
  tones.stopAll(10'000'000);
  const auto timeline = tones.tonesBetween(0, kForever);
  ASSERT_EQ(timeline.size(), 1u);
  EXPECT_EQ(timeline[0].end, 10'000'000);
  EXPECT_EQ(tones.counts(10'000'000).waiting, 0);
  EXPECT_EQ(tones.counts(10'000'000).remaining, 0);

  tones.append(3000, 3, 20'000'000);
  EXPECT_EQ(tones.tonesBetween(0, kForever).back().start, 20'000'000);
}

TEST(ToneQueue, TonesBetweenGivesTheTonesThatOverlapTheWindow) {
  ToneQueue tones;
  tones.append(1000, 3, 0);
  tones.append(2000, 3, 0);
  tones.append(3000, 3, 0);
  // The first tone ends exactly where this window opens and is left out, so a tone's end does not
  // belong to it.
  const auto middle = tones.tonesBetween(kThreeSteps, kThreeSteps + 1);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0].frequency, 2000);

  const auto fromSecond = tones.tonesBetween(kThreeSteps + 1, 3 * kThreeSteps);
  ASSERT_EQ(fromSecond.size(), 2u);
  EXPECT_EQ(fromSecond[0].frequency, 2000);
  EXPECT_EQ(fromSecond[1].frequency, 3000);
}

TEST(ToneQueue, AnAudioThreadAheadOfTheGamesClockLeavesTheGameItsSoundingTone) {
  // A sound card that asks for several buffers at once is served times the game has not
  // reached yet; on the game's clock the second tone still sounds and the third follows it.
  ToneQueue tones;
  tones.append(1000, 3, 0);
  tones.append(2000, 3, 0);
  // Both tones are over by 2 * kThreeSteps, so the window is empty. Asking about it must not
  // discard the second tone, which the counts below still need.
  EXPECT_TRUE(tones.tonesBetween(2 * kThreeSteps + 1, 3 * kThreeSteps).empty());

  EXPECT_EQ(tones.counts(kThreeSteps).remaining, 3);
  tones.append(3000, 3, kThreeSteps);
  EXPECT_EQ(tones.tonesBetween(0, kForever).back().start, 2 * kThreeSteps);
}

// Tones queued faster than any the rules play fill the timeline: the oldest go, never the newest.
TEST(ToneQueue, AFullTimelineForgetsItsOldestTones) {
  ToneQueue tones;
  // With the 3-step tone below, kCapacity + 11 tones are appended, so the eleven oldest are
  // dropped.
  for (std::size_t i = 0; i < ToneQueue::kCapacity + 10; ++i) tones.append(1000, 1, 0);
  tones.append(2000, 3, 0);
  const auto held = tones.tonesBetween(0, kForever);
  ASSERT_EQ(held.size(), ToneQueue::kCapacity);
  EXPECT_EQ(held.back().frequency, 2000);
  // The oldest tone held still ends where the next begins: forgetting tones moves no start time.
  EXPECT_EQ(held.front().start, held[1].start - (held[1].end - held[1].start));
  // At time 0 the tones that would sound first are gone and those held start later, so they all
  // count as waiting and none as sounding.
  EXPECT_EQ(tones.counts(0).waiting, static_cast<int>(ToneQueue::kCapacity));
}

TEST(ToneQueue, PlayedTonesAreForgottenWithoutAnyoneListening) {
  ToneQueue tones;
  Nanos now = 0;
  for (int i = 0; i < 20'000; ++i) {
    tones.append(1000, 3, now);
    // Each tone is appended just as the one before ends, so nothing piles up and append alone has
    // to clear out what has been played.
    now += kThreeSteps;
  }
  // 20000 tones over 100 s: only the last moments may still be held.
  const auto held = tones.tonesBetween(0, kForever);
  EXPECT_LT(held.size(), 1'000u);
  EXPECT_EQ(held.back().start, now - kThreeSteps);
}

// A wait for room may skip to nextChange: every time before it must give the counts of now.
TEST(ToneQueue, CountsStayTheSameUntilTheNextChange) {
  struct Queue {
    const char* what;
    std::vector<std::pair<int, int>> tones;  // frequency, steps, queued at 0 one after another
    Nanos stopAt;                            // 0: never stopped
  };
  const Queue queues[] = {
      {"one tone", {{900, 6}}, 0},
      {"a tone and two waiting", {{900, 6}, {1000, 3}, {0, 49}}, 0},
      {"a tone stopped between its steps", {{900, 6}}, 4'000'000},
  };
  for (const Queue& queue : queues) {
    SCOPED_TRACE(queue.what);
    ToneQueue tones;
    for (const auto& [frequency, steps] : queue.tones) tones.append(frequency, steps, 0);
    if (queue.stopAt != 0) tones.stopAll(queue.stopAt);
    int changes = 0;
    // The longest queue has 58 steps, about 99.6 ms, so it runs out before 100 ms. The limit of
    // 200 changes ends the loop if nextChange creeps forward in tiny steps.
    for (Nanos now = 0; now < 100'000'000 && changes < 200; ++changes) {
      const Nanos next = tones.nextChange(now);
      // The largest Nanos value says that no further change will come.
      if (next == std::numeric_limits<Nanos>::max()) break;
      ASSERT_GT(next, now);
      const ToneQueue::Counts before = tones.counts(now);
      for (const Nanos t : {now + 1, (now + next) / 2, next - 1}) {
        EXPECT_EQ(tones.counts(t).waiting, before.waiting) << t;
        EXPECT_EQ(tones.counts(t).remaining, before.remaining) << t;
      }
      // The instant returned must itself bring a change; an answer that is merely early enough
      // would not pass.
      const ToneQueue::Counts after = tones.counts(next);
      EXPECT_TRUE(after.waiting != before.waiting || after.remaining != before.remaining) << next;
      now = next;
    }
    EXPECT_EQ(tones.counts(100'000'000).remaining, 0);
  }
}

}  // namespace
}  // namespace crunchlet
