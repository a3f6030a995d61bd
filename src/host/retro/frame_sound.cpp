// A frame's tones as samples.
#include "host/retro/frame_sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crunchlet {

// The span looks into stereo_: the next call overwrites it, and it must not outlive this object.
std::span<const std::int16_t> FrameSound::render(const ToneQueue& tones, std::int64_t frame) {
  const Nanos start = frameStart(frame);
  const std::vector<ScheduledTone> sounding = tones.tonesBetween(start, frameEnd(frame));
  wave_.render(samples_, start, sounding);
  constexpr float kFullScale = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // Clamped first, since a louder sum would not fit 16 bits: 1.0 gives 32767 and -1.0 gives
    // -32767.
    const auto sample =
        static_cast<std::int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * kFullScale));
    stereo_[2 * i] = sample;
    stereo_[2 * i + 1] = sample;
  }
  return stereo_;
}

}  // namespace crunchlet
