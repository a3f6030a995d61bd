#include "host/sound/audio_timeline.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 480;  // 10 ms
constexpr Nanos kMs = 1'000'000;
constexpr Nanos kLag = 12 * kMs;

// How far a buffer starts from where it should, in whole nanoseconds either way.
Nanos offBy(Nanos start, Nanos expected) {
  return start > expected ? start - expected : expected - start;
}

TEST(AudioTimeline, BuffersFollowEachOtherWhileTheCardKeepsTime) {
  AudioTimeline timeline(kRate, kLag);
  EXPECT_EQ(timeline.bufferStart(100 * kMs, kFrames), 100 * kMs - kLag);
  // Callbacks a little early or late still give seamless buffers, only nudged.
  EXPECT_LE(offBy(timeline.bufferStart(111 * kMs, kFrames), 98 * kMs), kMs / 10);
  EXPECT_LE(offBy(timeline.bufferStart(117 * kMs, kFrames), 108 * kMs), kMs / 2);
}

TEST(AudioTimeline, PullsASlowCardBackToTheClock) {
  AudioTimeline timeline(kRate, kLag);
  // The card takes 10.1 ms of the clock for each 10 ms buffer.
  Nanos start = 0;
  for (int buffer = 0; buffer < 2000; ++buffer) {
    start = timeline.bufferStart(kLag + Nanos{buffer} * 10'100'000, kFrames);
  }
  EXPECT_LE(offBy(start, Nanos{1999} * 10'100'000), 5 * kMs);
}

TEST(AudioTimeline, JumpsOverAStall) {
  AudioTimeline timeline(kRate, kLag);
  timeline.bufferStart(kLag, kFrames);
  EXPECT_EQ(timeline.bufferStart(kLag + 500 * kMs, kFrames), 500 * kMs);
}

}  // namespace
}  // namespace crunchlet
