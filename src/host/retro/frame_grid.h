// The front end's frames on the game's clock.
#pragma once

#include <cstdint>

#include "machine/clock.h"

namespace crunchlet {

// A libretro front end runs the core 60 times a second, whatever the display's rate.
inline constexpr int kFramesPerSecond = 60;

// When frame `frame` of a run begins on the run's clock, frame 0 at 0, to the ns below.
constexpr Nanos frameStart(std::int64_t frame) {
  return frame * kNanosPerSecond / kFramesPerSecond;
}
constexpr Nanos frameEnd(std::int64_t frame) {
  return frameStart(frame + 1);
}

// The frame whose time holds `time`.
constexpr std::int64_t frameAt(Nanos time) {
  std::int64_t frame = time * kFramesPerSecond / kNanosPerSecond;
  while (frameStart(frame + 1) <= time) ++frame;
  while (frameStart(frame) > time) --frame;
  return frame;
}

}  // namespace crunchlet
