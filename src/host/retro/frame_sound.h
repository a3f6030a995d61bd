// The speaker's sound of one front-end frame, as a libretro front end takes it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/retro/frame_grid.h"
#include "host/sound/square_wave.h"
#include "machine/tone_queue.h"

namespace crunchlet {

inline constexpr int kRetroSampleRate = 44'100;
inline constexpr int kSamplesPerFrame = kRetroSampleRate / kFramesPerSecond;
static_assert(kSamplesPerFrame * kFramesPerSecond == kRetroSampleRate, "whole samples a frame");

// The tones of each frame rendered by the window's square wave, as 16-bit stereo samples, left
// and right alike. The wave runs on from frame to frame, and from a run to the next.
class FrameSound {
 public:
  // The samples of the time of `frame` on the clock of the run whose `tones` these are.
  std::span<const std::int16_t> render(const ToneQueue& tones, std::int64_t frame);

 private:
  SquareWave wave_{kRetroSampleRate, kSpeakerVolume};
  std::array<float, kSamplesPerFrame> samples_{};
  std::array<std::int16_t, 2 * kSamplesPerFrame> stereo_{};
};

}  // namespace crunchlet
