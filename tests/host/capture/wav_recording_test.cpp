/*
 * Records a queue of two tones with a rest between them to a WAV file and reads the samples back.
 * The sound must not depend on how often rendering is asked for, and its length, pitch and
 * loudness must follow from the tones, the end time and the volume.
 */
#include "host/capture/wav_recording.h"

#include <gtest/gtest.h>

#include "support/readers/wav_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr Nanos kMillisecond = 1'000'000;

class WavRecordingTest : public ::testing::Test {
 protected:
  // 900 Hz for 49 steps from 3 ms, a rest, then 1200 Hz for 6 steps.
  void SetUp() override {
    tones.append(900, 49, 3 * kMillisecond);
    tones.append(0, 6, 0);
    tones.append(1200, 6, 0);
  }
  std::vector<std::int16_t> recorded(const std::string& name, Nanos end,
                                     const std::vector<Nanos>& asked) {
    WavRecording recording(directory.file(name), 0.5f);
    // An empty list leaves all the rendering to finish.
    for (const Nanos time : asked) recording.renderUpTo(tones, time);
    recording.finish(tones, end);
    // The recording still exists here, so finish alone must leave a complete file.
    return test_support::readWav(directory.file(name)).samples;
  }

  ToneQueue tones;
  test_support::TemporaryDirectory directory;
};

TEST_F(WavRecordingTest, HowOftenTheRunAsksNeverChangesTheSound) {
  const Nanos end = 150 * kMillisecond + 7;
  const std::vector<std::int16_t> once = recorded("once.wav", end, {});
  std::vector<Nanos> often;
  // Sixteen samples at 48000 Hz last 333,333.3 ns, so these steps drift slowly against the sample
  // times.
  for (Nanos time = 0; time < end; time += 333'333) often.push_back(time);
  EXPECT_TRUE(recorded("often.wav", end, often) == once);
  EXPECT_TRUE(recorded("odd.wav", end, {1, 3 * kMillisecond + 1, 99 * kMillisecond - 1}) == once);
}

TEST_F(WavRecordingTest, LastsAsLongAsTheRunAndSoundsOnlyWhileATonePlays) {
  const std::vector<std::int16_t> samples = recorded("run.wav", 200 * kMillisecond + 1, {});
  // 200 ms at 48 samples a millisecond is 9600, and the end 1 ns later lets in the sample at
  // exactly 200 ms.
  EXPECT_EQ(samples.size(), 9601u);  // the samples at 0 .. 200 ms
  const auto runs = test_support::soundRuns(samples, 8);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 144u);  // 3 ms
  EXPECT_NEAR(static_cast<double>(runs[0].length), 49 * 2048.0 / 1193180 * 48000, 2);
  EXPECT_NEAR(48000 / runs[0].meanPeriod(samples, 0, runs[0].length), 900, 5);
  // Six steps hold only about 12 periods, hence the wider tolerance.
  EXPECT_NEAR(48000 / runs[1].meanPeriod(samples, 0, runs[1].length), 1200, 15);
  EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), 0.5 * 32767, 400);
}

TEST_F(WavRecordingTest, AFolderThatIsNotThereIsACaptureError) {
  EXPECT_THROW(WavRecording(directory.file("absent/run.wav"), 0.5f), CaptureError);
}

}  // namespace
}  // namespace crunchlet
