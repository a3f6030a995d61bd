// The sound of a run as a WAV file, on the game's own clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/capture/capture_file.h"
#include "host/sound/square_wave.h"
#include "machine/tone_queue.h"

namespace crunchlet {

// The sound of a run as a WAV file (48 kHz, 16-bit little-endian, mono): the tone queue
// rendered on the game's own clock with the window's square wave, from time 0 on.
class WavRecording {
 public:
  static constexpr int kSampleRate = 48000;

  WavRecording(std::filesystem::path path, float volume);

  // Renders what the queue sounds up to `time`. The queue forgets a tone a second after it
  // ended, so this is called at least that often on the game's clock.
  void renderUpTo(const ToneQueue& tones, Nanos time);
  // Renders up to `end`, the run's length, writes the file and moves it into place.
  void finish(const ToneQueue& tones, Nanos end);

 private:
  Nanos renderedUpTo() const;
  void renderSamples(const ToneQueue& tones, std::size_t due);

  CaptureFile file_;
  SquareWave wave_;
  std::vector<std::int16_t> samples_;
};

}  // namespace crunchlet
