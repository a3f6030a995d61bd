// The tone queue played through the sound card with SDL.
#pragma once

#include <SDL.h>

#include <atomic>
#include <optional>
#include <vector>

#include "host/clock/run_clock.h"
#include "host/sound/audio_timeline.h"
#include "host/sound/shared_tones.h"
#include "host/sound/square_wave.h"

namespace crunchlet {

// The tone queue played through the sound card. Without a sound card the game plays on in
// silence after one warning line.
class AudioOutput {
 public:
  AudioOutput(SharedTones& tones, const RunClock& clock);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // How loud, from 0 (silent) to 1 (the game's own loudness); from any thread.
  void setLoudness(float share) { loudness_.store(share, std::memory_order_relaxed); }

  // What the card gave, if one is open.
  std::optional<SDL_AudioSpec> format() const { return format_; }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length);
  void render(float* samples, int frames);

  SharedTones& tones_;
  const RunClock& clock_;
  SquareWave wave_;
  AudioTimeline timeline_;
  SDL_AudioDeviceID device_ = 0;
  std::optional<SDL_AudioSpec> format_;
  std::atomic<float> loudness_{1.0f};
};

}  // namespace crunchlet
