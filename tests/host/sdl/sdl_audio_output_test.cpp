#include "host/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr int kRate = 48000;

// What the run does while the sound plays, besides queuing the tones at the start.
using Listener = std::function<void(AudioOutput&, RunClock&)>;

// SDL's disk driver stands in for the sound card and keeps what it is given in a file.
std::vector<float> playedThroughDisk(const std::vector<std::pair<int, int>>& frequencyAndSteps,
                                     const Listener& listen) {
  test_support::TemporaryDirectory directory;
  const std::string file = directory.file("sound.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    ToneQueue tones;
    SharedTones shared;
    RunClock clock;
    AudioOutput audio(shared, clock);
    EXPECT_TRUE(audio.format()) << "no disk sound device";
    for (auto [frequency, steps] : frequencyAndSteps) tones.append(frequency, steps, clock.now());
    shared.update(tones);
    listen(audio, clock);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    samples.push_back(sample);
  }
  return samples;
}

Listener listenFor(std::chrono::milliseconds time) {
  return [time](AudioOutput&, RunClock&) { std::this_thread::sleep_for(time); };
}

// Counts samples rather than a stretch of time, so silence in the middle of a tone is left out.
std::size_t heardSamples(const std::vector<float>& samples) {
  return static_cast<std::size_t>(
      std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }));
}

float loudest(const std::vector<float>& samples) {
  float most = 0.0f;
  for (float s : samples) most = std::max(most, std::abs(s));
  return most;
}

TEST(AudioOutput, PlaysTheQueuedTonesAtTheirPitchAndThenFallsSilent) {
  // 1000 Hz for 175 steps (about 300 ms), then silence.
  std::vector<float> samples =
      playedThroughDisk({{1000, 175}}, listenFor(std::chrono::milliseconds(600)));
  ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate / 4));

  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0.0f) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0.0f) --last;
  ASSERT_LT(first, last) << "nothing was heard";
  EXPECT_LT(last, samples.size()) << "the tone never ended";

  int rises = 0;
  // Each wave passes from below zero to zero or above once. A tone of 0.3 seconds at 1000 Hz gives
  // about 300 rises, and 300 / 0.3 is 1000.
  for (std::size_t i = first + 1; i < last; ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  const double seconds = static_cast<double>(last - first) / kRate;
  EXPECT_NEAR(rises / seconds, 1000.0, 50.0);
}

TEST(AudioOutput, ATonePausedHalfwayIsHeardForItsFullLengthAfterThePause) {
  const std::vector<float> whole =
      playedThroughDisk({{1000, 175}}, listenFor(std::chrono::milliseconds(600)));
  std::vector<float> paused = playedThroughDisk({{1000, 175}}, [](AudioOutput&, RunClock& clock) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    clock.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    clock.resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
  });
  // The disk driver writes fewer samples than it claims, the more so on a busy machine (a
  // fifth of them, seen on two loaded cores), so the paused tone is measured against the same
  // tone played through it straight away, by a share of it: a tone cut at the pause would
  // give half of it.
  const double wholeMs = 1000.0 * static_cast<double>(heardSamples(whole)) / kRate;
  const double pausedMs = 1000.0 * static_cast<double>(heardSamples(paused)) / kRate;
  EXPECT_GT(wholeMs, 150.0) << "the tone was cut short";
  EXPECT_NEAR(pausedMs, wholeMs, wholeMs / 4);
  EXPECT_GT(paused.size(), whole.size() + kRate / 4) << "the pause was not silent";
}

TEST(AudioOutput, TheVolumeScalesTheLoudnessAndMuteSilences) {
  // At about 300 ms for 175 steps, 60 steps last some 100 ms, so 250 ms hears the tone out.
  auto playedAt = [](float share) {
    return playedThroughDisk({{500, 60}}, [share](AudioOutput& audio, RunClock&) {
      audio.setLoudness(share);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    });
  };
  const float full = loudest(playedAt(1.0f));
  EXPECT_GT(full, 0.05f);
  // A quarter share must give a quarter of the peak, within a fiftieth of the full one: for a peak
  // of 0.2 that is 0.05, give or take 0.004.
  EXPECT_NEAR(loudest(playedAt(0.25f)), full / 4, full / 50);
  EXPECT_EQ(loudest(playedAt(0.0f)), 0.0f);
}

}  // namespace
}  // namespace crunchlet
