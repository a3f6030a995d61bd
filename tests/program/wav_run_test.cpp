// The sound of a headless run, read back from its WAV file: the game's known tones at their
// pitches and lengths, and a file as long as the run.
#include <gtest/gtest.h>

#include <cmath>

#include "support/readers/wav_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::SoundRun;

constexpr double kSampleRate = 48000;
// One step of the speaker's driver, in samples; a tone of d ticks lasts round(22 d) * 1.5
// steps, so 0.2 tick is 6 steps and 0.1 tick 3.
constexpr double kStep = 2048.0 / 1193180.0 * kSampleRate;
constexpr std::size_t kSilence = 8;  // zero samples: the wave is at full height between edges

double frequencyOver(const std::vector<std::int16_t>& samples, const SoundRun& run,
                     std::size_t from, std::size_t count) {
  return kSampleRate / run.meanPeriod(samples, from, count);
}

class WavRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const test_support::ProgramRun run = test_support::runProgram(
        {"--headless", "--script", std::string(CRUNCHLET_DEMOS) + "/whole-game.keys", "--wav",
         "game.wav", "--report"},
        directory.path().string());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    report = run.standardOutput;
    wav = test_support::readWav(directory.file("game.wav"));
    runs = test_support::soundRuns(wav.samples, kSilence);
  }

  test_support::TemporaryDirectory directory;
  std::string report;
  test_support::WavContents wav;
  std::vector<SoundRun> runs;
};

TEST_F(WavRun, IsMonoSixteenBitAt48KilohertzAndLastsTheGameTime) {
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.sampleRate, 48000);
  EXPECT_EQ(wav.bitsPerSample, 16);
  const double gameSeconds = std::stod(report.substr(report.find("game time ") + 10));
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), gameSeconds * kSampleRate, 1.0);
}

TEST_F(WavRun, APelletSounds900HertzForAFifthOfATick) {
  // The first sound of the game is the first pellet eaten.
  ASSERT_FALSE(runs.empty());
  const SoundRun& pellet = runs.front();
  EXPECT_NEAR(static_cast<double>(pellet.length), 6 * kStep, 2.0);
  EXPECT_NEAR(frequencyOver(wav.samples, pellet, 0, pellet.length), 900, 10);
}

TEST_F(WavRun, TheSweepOfACatchIs151TenthTickTonesWithNoGap) {
  const auto sweep = std::find_if(runs.begin(), runs.end(), [](const SoundRun& run) {
    return std::abs(static_cast<double>(run.length) - 151 * 3 * kStep) < 3;
  });
  ASSERT_NE(sweep, runs.end()) << "no sound as long as the sweep";
  // Not even two samples of silence anywhere between its tones.
  for (std::size_t i = sweep->start + 1; i < sweep->start + sweep->length; ++i) {
    ASSERT_FALSE(wav.samples[i - 1] == 0 && wav.samples[i] == 0) << i - sweep->start;
  }
  // Rising by 2 Hz a tone, from 900 to 1200.
  const auto tone = static_cast<std::size_t>(3 * kStep);
  EXPECT_NEAR(frequencyOver(wav.samples, *sweep, 0, 4 * tone), 900 + 3, 8);
  EXPECT_NEAR(frequencyOver(wav.samples, *sweep, 75 * tone, 4 * tone), 1050 + 3, 8);
  EXPECT_NEAR(frequencyOver(wav.samples, *sweep, 147 * tone, 4 * tone), 1200 - 3, 8);
}

TEST_F(WavRun, ALifeDissolvesInSixRowsOfSixTonesEachAfterARest) {
  // 7 x 7 tones of 0.2 tick, the first row and the first of each row rests: six sounding
  // stretches of six tones, a tone's rest between them.
  const auto rowLength = [](const SoundRun& run) {
    return std::abs(static_cast<double>(run.length) - 36 * kStep) < 3;
  };
  const auto first = std::find_if(runs.begin(), runs.end(), rowLength);
  ASSERT_GE(std::distance(first, runs.end()), 6);
  for (auto row = first; row != first + 6; ++row) {
    EXPECT_TRUE(rowLength(*row)) << std::distance(first, row);
    if (row == first) continue;
    const double rest = static_cast<double>(row->start - ((row - 1)->start + (row - 1)->length));
    EXPECT_NEAR(rest, 6 * kStep, 3) << std::distance(first, row);
  }
  const double whole = static_cast<double>((first + 5)->start + (first + 5)->length - first->start);
  EXPECT_NEAR(whole, (6 * 36 + 5 * 6) * kStep, 4);
}

// The run's --volume and --mute reach the file as they reach the speakers; the default is
// the game's own loudness.
TEST(WavLoudness, FollowsTheVolumeAndTheMuteOfTheRun) {
  const auto peakOf = [](std::vector<std::string> loudness) {
    test_support::TemporaryDirectory directory;
    const std::string script = CRUNCHLET_TEST_DATA "/replays/caught-ghost.keys";
    std::vector<std::string> arguments = {"--headless", "--script", script, "--wav", "run.wav"};
    arguments.insert(arguments.end(), loudness.begin(), loudness.end());
    const test_support::ProgramRun run =
        test_support::runProgram(arguments, directory.path().string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    int peak = 0;
    for (const std::int16_t sample : test_support::readWav(directory.file("run.wav")).samples) {
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  };
  const int full = peakOf({});
  ASSERT_GT(full, 1000);
  EXPECT_NEAR(peakOf({"--volume", "25"}), full / 4.0, full / 100.0);
  EXPECT_EQ(peakOf({"--volume", "0"}), 0);
  EXPECT_EQ(peakOf({"--mute"}), 0);
  EXPECT_EQ(peakOf({"--volume", "100", "--no-mute"}), full);
}

}  // namespace
}  // namespace crunchlet
