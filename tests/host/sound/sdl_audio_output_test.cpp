/*
 * Plays tones through the audio output into a file and measures their pitch from the recorded
 * samples. The helper points SDL at its disk driver, queues the tones against a running clock,
 * waits, and reads the file once the output is gone. The test then trims the silence from both
 * ends and counts cycles in what remains.
 */
#include "host/sound/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr int kRate = 48000;

// SDL's disk driver stands in for the sound card and keeps what it is given in a file.
std::vector<float> playedThroughDisk(const std::vector<std::pair<int, int>>& frequencyAndSteps,
                                     std::chrono::milliseconds listen) {
  test_support::TemporaryDirectory directory;
  const std::string file = directory.file("sound.raw");
  // Both variables must be set before AudioOutput is built, and they stay set for the rest of the
  // process.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The output is declared last, so it is destroyed before the queue and the clock it was given.
    // The block ends before the file is opened for reading.
    ToneQueue tones;
    RunClock clock;
    AudioOutput audio(tones, clock);
    EXPECT_TRUE(audio.format()) << "no disk sound device";
    for (auto [frequency, steps] : frequencyAndSteps) tones.append(frequency, steps, clock.now());
    std::this_thread::sleep_for(listen);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    samples.push_back(sample);
  }
  return samples;
}

TEST(AudioOutput, PlaysTheQueuedTonesAtTheirPitchAndThenFallsSilent) {
  // 1000 Hz for 175 steps (about 300 ms), then silence.
  std::vector<float> samples = playedThroughDisk({{1000, 175}}, std::chrono::milliseconds(600));
  // A quarter of a second is 12,000 samples, enough to rule out an almost empty recording.
  ASSERT_GT(samples.size(), static_cast<std::size_t>(kRate / 4));

  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0.0f) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0.0f) --last;
  ASSERT_LT(first, last) << "nothing was heard";
  EXPECT_LT(last, samples.size()) << "the tone never ended";

  int rises = 0;
  // A cycle crosses from negative to non-negative once, so about 300 rises in 0.3 seconds give
  // 1000 Hz.
  for (std::size_t i = first + 1; i < last; ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  const double seconds = static_cast<double>(last - first) / kRate;
  EXPECT_NEAR(rises / seconds, 1000.0, 50.0);
}

}  // namespace
}  // namespace crunchlet
