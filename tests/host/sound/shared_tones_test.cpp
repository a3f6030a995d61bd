/*
 * Checks that tones appended to a ToneQueue reach readers of SharedTones through update, and that
 * one thread can read them while another keeps updating.
 */
#include "host/sound/shared_tones.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace crunchlet {
namespace {

constexpr Nanos kForever = std::numeric_limits<Nanos>::max();

TEST(SharedTones, AudioThreadReadsWhileTheGameChangesTheTones) {
  ToneQueue tones;
  SharedTones shared;
  constexpr Nanos kStep = 1'000'000;
  std::thread audio([&] {
    for (Nanos from = 0; from < 200 * kStep; from += kStep) {
      for (const ScheduledTone& tone : shared.tonesBetween(from, from + kStep)) {
        // The two loops are not paced against each other, so how many tones a read finds varies;
        // only the window's end can be checked.
        EXPECT_LT(tone.start, from + kStep);
      }
    }
  });
  for (int i = 0; i < 200; ++i) {
    tones.append(1000, 3, i * kStep);
    shared.update(tones);
  }
  audio.join();
  EXPECT_EQ(shared.tonesBetween(0, kForever).size(), tones.tonesBetween(0, kForever).size());
}

TEST(SharedTones, HoldsTheTonesAsTheyWereAtTheLastUpdate) {
  ToneQueue tones;
  SharedTones shared;
  tones.append(1000, 3, 0);
  shared.update(tones);
  tones.append(2000, 3, 0);
  const auto held = shared.tonesBetween(0, kForever);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].frequency, 1000);
}

}  // namespace
}  // namespace crunchlet
