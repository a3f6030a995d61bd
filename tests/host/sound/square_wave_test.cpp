/*
 * Renders scheduled tones into sample buffers and checks the samples themselves: how much folds
 * back from above half the sample rate, the peak level, the joins between tones, silence, and
 * independence from buffer size. Most tests use one helper that renders a whole stretch with a
 * fresh wave; the last one keeps a single wave across many calls and compares it with that result.
 */
#include "host/sound/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace crunchlet {
namespace {

constexpr int kRate = 48000;
constexpr float kAmplitude = 0.25f;
constexpr Nanos kMs = 1'000'000;

// Whole milliseconds come out exact, at 48 samples each: 100 ms gives 4800 samples.
std::vector<float> render(const std::vector<ScheduledTone>& tones, Nanos length, Nanos from = 0) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<float> out(static_cast<std::size_t>(length * kRate / 1'000'000'000));
  wave.render(out, from, tones);
  return out;
}

// The square wave a plain sample-and-hold gives: the edges land on whole samples.
std::vector<float> rawSquare(int frequency, std::size_t count) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The phase is the fraction of a cycle done at this sample. At 14,400 Hz it moves by 0.3 a
    // sample: 0, 0.3, 0.6, 0.9, 0.2, so the half cycles come out uneven in length.
    double phase = std::fmod(static_cast<double>(i) * frequency / kRate, 1.0);
    out[i] = phase < 0.5 ? kAmplitude : -kAmplitude;
  }
  return out;
}

// Correlates the samples with a cosine and a sine of one frequency, which is a single term of a
// Fourier transform. Dividing by the count makes the result independent of the length.
double magnitudeAt(const std::vector<float>& samples, double frequency) {
  double re = 0.0, im = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double angle = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate;
    re += samples[i] * std::cos(angle);
    im -= samples[i] * std::sin(angle);
  }
  return std::hypot(re, im) / static_cast<double>(samples.size());
}

TEST(SquareWave, HighestGameToneFoldsBackFarLessThanARawSquare) {
  // Its third harmonic, 43,200 Hz, would fold back to 4,800 Hz.
  const int frequency = 14400;
  const double alias = kRate - 3.0 * frequency;
  // In 100 ms both 14,400 Hz and 4,800 Hz complete whole cycles (1440 and 480), so the strong tone
  // does not leak into the measurement of the weak one.
  std::vector<float> smooth = render({{frequency, 0, 100 * kMs}}, 100 * kMs);
  std::vector<float> raw = rawSquare(frequency, smooth.size());

  EXPECT_LT(magnitudeAt(smooth, alias), magnitudeAt(raw, alias) / 10.0);
  // The tone itself keeps most of its strength.
  EXPECT_GT(magnitudeAt(smooth, frequency), magnitudeAt(raw, frequency) / 2.0);
}

TEST(SquareWave, NeverLeavesItsAmplitudeAtAnyPitch) {
  for (int frequency : {37, 440, 1200, 12000, 14400, 24000, 32767}) {
    // Each pitch goes through a start, a stop into a rest, a second start at another pitch and a
    // final stop, with 3 ms of silence after it. The list of pitches reaches half the sample rate
    // and beyond.
    std::vector<float> out = render(
        {{frequency, 0, 5 * kMs}, {0, 5 * kMs, 7 * kMs}, {frequency / 2 + 37, 7 * kMs, 12 * kMs}},
        15 * kMs);
    // The small factor leaves room for float rounding only.
    for (float sample : out) ASSERT_LE(std::abs(sample), kAmplitude * 1.0001f) << frequency;
  }
}

TEST(SquareWave, BackToBackTonesOfOnePitchSoundAsOneTone) {
  std::vector<float> split = render({{1000, 0, 10 * kMs}, {1000, 10 * kMs, 20 * kMs}}, 20 * kMs);
  std::vector<float> whole = render({{1000, 0, 20 * kMs}}, 20 * kMs);
  // There is no tolerance: the join at 10 ms may not change a single sample.
  EXPECT_EQ(split, whole);
}

TEST(SquareWave, ChangeOfPitchHasNoGap) {
  std::vector<float> out = render({{900, 0, 10 * kMs}, {1500, 10 * kMs, 20 * kMs}}, 20 * kMs);
  // Only the sample beside an edge passes near zero; a gap would be a run of quiet samples.
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_FALSE(std::abs(out[i - 1]) < kAmplitude / 2 && std::abs(out[i]) < kAmplitude / 2)
        << "quiet at sample " << i;
  }
}

TEST(SquareWave, RestsAndAnEmptyQueueAreSilent) {
  // The silence is made in two ways: a rest of frequency 0 from 10 to 20 ms, then no tone at all
  // until 30 ms.
  std::vector<float> out =
      render({{1000, 0, 10 * kMs}, {0, 10 * kMs, 20 * kMs}, {1000, 30 * kMs, 40 * kMs}}, 50 * kMs);
  auto quiet = [&](Nanos from, Nanos to) {
    // The first sample of a silence still holds half of the last edge.
    for (auto i = static_cast<std::size_t>(from * kRate / 1'000'000'000) + 1;
         i < static_cast<std::size_t>(to * kRate / 1'000'000'000); ++i) {
      if (out[i] != 0.0f) return false;
    }
    return true;
  };
  EXPECT_FALSE(quiet(0, 10 * kMs));
  EXPECT_TRUE(quiet(10 * kMs, 30 * kMs));
  EXPECT_FALSE(quiet(30 * kMs, 40 * kMs));
  EXPECT_TRUE(quiet(40 * kMs, 50 * kMs));
}

TEST(SquareWave, FollowsTheClockNotTheBufferBoundaries) {
  const std::vector<ScheduledTone> tones = {{1200, 3 * kMs, 13 * kMs}, {800, 13 * kMs, 17 * kMs}};
  std::vector<float> whole = render(tones, 20 * kMs);

  SquareWave wave(kRate, kAmplitude);
  std::vector<float> pieces(whole.size());
  // A piece is 120 samples, so 20 ms divides into exactly 8 pieces and subspan never runs past the
  // end. The tones change at 3, 13 and 17 ms, all inside a piece and not on its boundary.
  const std::size_t piece = 480 / 4;  // 2.5 ms
  for (std::size_t at = 0; at < pieces.size(); at += piece) {
    // The same wave renders the pieces in order of time, each with its own start, so whatever it
    // carries from one call to the next must join them exactly.
    wave.render(std::span(pieces).subspan(at, piece),
                static_cast<Nanos>(at) * 1'000'000'000 / kRate, tones);
  }
  EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace crunchlet
