// When the mouse cursor is shown over the window.
#pragma once

#include <optional>

#include "machine/clock.h"

namespace crunchlet {

// How long a still mouse keeps its cursor.
inline constexpr Nanos kCursorTime = 2 * kNanosPerSecond;

// The cursor is of no use to the game: out of the way in full screen, and in the window once
// the mouse has rested kCursorTime. It starts shown, as a new window's is.
class CursorTimer {
 public:
  explicit CursorTimer(Nanos now) : lastMove_(now) {}

  void mouseMoved(Nanos now) { lastMove_ = now; }
  // Whether the cursor is to be shown at `now`, when that is not what this last returned.
  std::optional<bool> changed(Nanos now, bool fullscreen);
  // When the cursor hides by itself, while it is shown.
  std::optional<Nanos> nextChange() const;

 private:
  Nanos lastMove_;
  bool shown_ = true;
};

}  // namespace crunchlet
