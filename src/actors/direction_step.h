// The one-pixel step each direction code stands for.
#pragma once

#include "state/game.h"

namespace crunchlet {

// One pixel in a direction code; no direction is no step.
struct PixelStep {
  int dx = 0;
  int dy = 0;
  friend constexpr bool operator==(const PixelStep&, const PixelStep&) = default;
};

constexpr PixelStep stepOf(Direction dir) {
  switch (dir) {
    case kUp:
      return {0, -1};
    case kDown:
      return {0, 1};
    case kLeft:
      return {-1, 0};
    case kRight:
      return {1, 0};
    default:
      return {};
  }
}

}  // namespace crunchlet
