/*
 * Checks how playTone turns a duration into driver steps, when it makes the caller wait, and which
 * arguments it refuses. Each call looks at the host's clock, which moves on with every look, and
 * adds a tone to the machine's queue. The tests then read the schedule back through timeline() and
 * compare start and end times in nanoseconds. A call made while a tone sounds returns once its
 * turn is near, so the order of calls and the clock readings between them matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/errors.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

// Step boundaries of 2048 / 1193180 s, rounded down to the nanosecond.
constexpr Nanos kOneStep = 1'716'421;
// Rounded after multiplying: 48 times the rounded kOneStep would be 31 ns less.
constexpr Nanos kFortyEightSteps = 82'388'239;
constexpr Nanos kFortyNineSteps = 84'104'661;

constexpr Nanos kForever = Nanos{1} << 60;

// Tones that have already ended are included, and the result is a copy, so it has to be fetched
// again after each call.
std::vector<ScheduledTone> timeline(Machine& machine) {
  return machine.tones().tonesBetween(0, kForever);
}

// The call's message, or "" when it returned.
template <typename Call>
std::string errorOf(Call call) {
  // Only a MachineError becomes text; other exceptions pass through and fail the test.
  try {
    call();
  } catch (const MachineError& error) {
    return error.what();
  }
  return "";
}

TEST(PlayTone, LengthInDriverSteps) {
  struct Case {
    float duration;
    int steps;
    Nanos length;
  };
  // One tick gives 33 steps, a rate that would make 65535.4 ticks over two million, yet 65535 is
  // expected: the count stops growing there.
  for (const Case& c :
       {Case{0.1f, 3, 5'149'264}, Case{0.2f, 6, 10'298'529}, Case{1.0f, 33, 56'641'914},
        Case{1.5f, 49, kFortyNineSteps}, Case{65535.4f, 65535, 112'485'693'692}}) {
    TestMachine t;
    finishNow(t.machine.playTone(1000, c.duration));
    const auto tones = timeline(t.machine);
    ASSERT_EQ(tones.size(), 1u) << c.duration;
    EXPECT_EQ(tones[0].steps, c.steps) << c.duration;
    EXPECT_EQ(tones[0].end - tones[0].start, c.length) << c.duration;
  }
}

TEST(PlayTone, WaitsForTheLastStepOfTheSoundingToneAndFollowsWithoutGap) {
  TestMachine t;
  finishNow(t.machine.playTone(1200, 1.5f));
  const Nanos firstStart = timeline(t.machine)[0].start;
  const long observationsBefore = t.host.observations;
  finishNow(t.machine.playTone(1300, 1.5f));

  // More than one look means the call really waited.
  EXPECT_GT(t.host.observations, observationsBefore + 1);
  // Returned at the first look that found the first tone in its last step.
  EXPECT_GE(t.host.now, firstStart + kFortyEightSteps);
  // The clock moves by stepPerObservation at each look, so the return can be late by less than
  // that.
  EXPECT_LT(t.host.now, firstStart + kFortyEightSteps + t.host.stepPerObservation);
  const auto tones = timeline(t.machine);
  ASSERT_EQ(tones.size(), 2u);
  // The second tone is queued during step 49 of the first but starts only when that step ends.
  EXPECT_EQ(tones[1].start, tones[0].end);
  EXPECT_EQ(tones[1].frequency, 1300);
}

TEST(PlayTone, RunOfTonesHoldsTheCallerOneToneBehindAndSoundsBackToBack) {
  // With one tone waiting, the counts ORed give 1 once the sounding tone is in its last step:
  // each call returns during the last step of the tone two places before its own.
  TestMachine t;
  constexpr int kTones = 10;
  for (int i = 0; i < kTones; ++i) {
    finishNow(t.machine.playTone(900 + 10 * i, 0.1f));
    // The first two tones have no tone two places before them to wait for.
    if (i < 2) continue;
    const ScheduledTone held = timeline(t.machine)[i - 2];
    EXPECT_LT(t.host.now, held.end) << i;
    EXPECT_GE(t.host.now + kOneStep, held.end) << i;
  }
  const auto tones = timeline(t.machine);
  ASSERT_EQ(tones.size(), std::size_t{kTones});
  for (int i = 1; i < kTones; ++i) EXPECT_EQ(tones[i].start, tones[i - 1].end) << i;
}

TEST(PlayTone, FrequencyZeroIsARest) {
  TestMachine t;
  EXPECT_EQ(errorOf([&] { finishNow(t.machine.playTone(0, 0.2f)); }), "");
  const auto tones = timeline(t.machine);
  ASSERT_EQ(tones.size(), 1u);
  // Zero is legal although 1 and 36 are refused further down, and a rest takes as many steps as a
  // sounding tone of the same duration.
  EXPECT_EQ(tones[0].frequency, 0);
  EXPECT_EQ(tones[0].steps, 6);
}

TEST(PlayTone, DurationZeroStopsAllSoundAtOnceWhateverTheFrequency) {
  TestMachine t;
  finishNow(t.machine.playTone(1200, 1.5f));
  finishNow(t.machine.playTone(1300, 1.5f));
  const long observationsBefore = t.host.observations;
  // 5 lies among the frequencies too low to play, so success here shows that a zero duration is
  // dealt with before the frequency is checked.
  EXPECT_EQ(errorOf([&] { finishNow(t.machine.playTone(5, 0.0f)); }), "");

  // One look gives the time of the cut; there is no wait for the sounding tone.
  EXPECT_EQ(t.host.observations, observationsBefore + 1);
  const ToneQueue::Counts counts = t.machine.tones().counts(t.host.now);
  EXPECT_EQ(counts.waiting, 0);
  EXPECT_EQ(counts.remaining, 0);
  // The sounding tone was cut short in its last step, the queued one never starts.
  const auto tones = timeline(t.machine);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].frequency, 1200);
  EXPECT_EQ(tones[0].end, t.host.now);
}

TEST(PlayTone, IllegalCallsStopTheProgramDurationFirstFrequencyAfterTheWait) {
  struct Case {
    int frequency;
    float duration;
    bool waitsFirst;
  };
  // 65535.5 is refused where 65535.4 was accepted above. A bad duration fails before the clock is
  // looked at, a bad frequency only after the wait for the previous tone.
  for (const Case& c :
       {Case{1000, -0.1f, false}, Case{1000, 65535.5f, false}, Case{1000, 1e9f, false},
        Case{1, 1.0f, true}, Case{36, 1.0f, true}, Case{-1, 1.0f, true}, Case{32768, 1.0f, true}}) {
    TestMachine t;
    finishNow(t.machine.playTone(1200, 1.5f));
    const Nanos firstStart = timeline(t.machine)[0].start;
    const long observationsBefore = t.host.observations;

    EXPECT_EQ(errorOf([&] { finishNow(t.machine.playTone(c.frequency, c.duration)); }),
              "Illegal function call")
        << c.frequency << " Hz, " << c.duration << " ticks";
    if (c.waitsFirst) {
      EXPECT_GE(t.host.now, firstStart + kFortyEightSteps) << c.frequency;
    } else {
      EXPECT_EQ(t.host.observations, observationsBefore) << c.duration;
    }
    // Only the first tone is there: a refused call queues nothing.
    EXPECT_EQ(timeline(t.machine).size(), 1u);
  }
}

TEST(PlayTone, FrequenciesAtTheEdgesOfTheRangeSound) {
  // 37 and 32767 are the outermost legal values, next to the refused 36 and 32768.
  for (int frequency : {37, 14400, 32767}) {
    TestMachine t;
    EXPECT_EQ(errorOf([&] { finishNow(t.machine.playTone(frequency, 1.0f)); }), "") << frequency;
    EXPECT_EQ(timeline(t.machine).at(0).frequency, frequency);
  }
}

}  // namespace
}  // namespace crunchlet
