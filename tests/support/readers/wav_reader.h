// Reading a WAV file the program wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crunchlet::test_support {

// What a canonical PCM WAV file holds.
struct WavContents {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

// A stretch of sound between silences (runs of zero samples).
struct SoundRun {
  std::size_t start = 0;
  std::size_t length = 0;
  // Samples from one rising zero crossing to the next, on average: the period.
  double meanPeriod(const std::vector<std::int16_t>& samples, std::size_t from,
                    std::size_t count) const;
};

// Fails the calling test (empty contents) when the file is no 16-bit PCM WAV.
WavContents readWav(const std::string& path);

// The sounding stretches, each ended by at least `silence` zero samples. A square wave sits
// at its full height between edges, so only a rest is that long at zero.
std::vector<SoundRun> soundRuns(const std::vector<std::int16_t>& samples, std::size_t silence);

}  // namespace crunchlet::test_support
