/*
 * Takes a WAV file apart at the fixed offsets of a 44-byte header and measures the sound in its
 * samples. soundRuns splits the samples into stretches between rests, and meanPeriod then gives
 * the period within one stretch, from which a test can tell its pitch.
 */
#include "support/readers/wav_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace crunchlet::test_support {
namespace {

// The lowest byte comes first, so the loop runs from the last byte down: the bytes 0x34, 0x12 give
// 0x1234.
std::uint32_t numberAt(const std::string& bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

WavContents readWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The size is tested first, so the header offsets used from here on lie inside the string.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") ||
      bytes.compare(36, 4, "data") != 0) {
    ADD_FAILURE() << path << " is no canonical WAV file";
    return {};
  }
  WavContents wav;
  wav.format = static_cast<int>(numberAt(bytes, 20, 2));
  wav.channels = static_cast<int>(numberAt(bytes, 22, 2));
  wav.sampleRate = static_cast<int>(numberAt(bytes, 24, 4));
  wav.bitsPerSample = static_cast<int>(numberAt(bytes, 34, 2));
  const std::uint32_t dataBytes = numberAt(bytes, 40, 4);
  // The RIFF size leaves out the first 8 bytes, hence 44 - 8 = 36 plus the data. A mismatch fails
  // the test, but the samples are still returned.
  EXPECT_EQ(numberAt(bytes, 4, 4), 36 + dataBytes) << path;
  EXPECT_EQ(bytes.size(), 44 + std::size_t{dataBytes}) << path;
  for (std::size_t offset = 44; offset + 1 < bytes.size(); offset += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(numberAt(bytes, offset, 2)));
  }
  return wav;
}

// With `silence` 3, the samples 5 0 0 7 0 0 0 4 give the runs {0, 4} and {7, 1}: two zeros stay
// inside a run, three end it, and the zeros that end it are not in its length.
std::vector<SoundRun> soundRuns(const std::vector<std::int16_t>& samples, std::size_t silence) {
  std::vector<SoundRun> runs;
  std::size_t zeros = 0;
  bool sounding = false;
  for (std::size_t i = 0; i <= samples.size(); ++i) {
    if (i < samples.size() && samples[i] != 0) {
      if (!sounding) runs.push_back({i, 0});
      sounding = true;
      zeros = 0;
      runs.back().length = i + 1 - runs.back().start;
    } else if (++zeros >= silence) {
      sounding = false;
    }
  }
  return runs;
}

double SoundRun::meanPeriod(const std::vector<std::int16_t>& samples, std::size_t from,
                            std::size_t count) const {
  std::vector<std::size_t> rises;
  for (std::size_t i = start + from + 1; i < start + from + count; ++i) {
    // Only a step up from below zero counts, so sound starting out of silence is no crossing.
    if (samples[i - 1] < 0 && samples[i] >= 0) rises.push_back(i);
  }
  // One crossing makes no period, so the result is 0; crossings at 10, 30 and 50 give 40 / 2 = 20.
  if (rises.size() < 2) return 0;
  return static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
}

}  // namespace crunchlet::test_support
