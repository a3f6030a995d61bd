// Hiding the cursor once the mouse rests.
#include "host/input/cursor_timer.h"

namespace crunchlet {

std::optional<bool> CursorTimer::changed(Nanos now, bool fullscreen) {
  const bool shown = !fullscreen && now - lastMove_ < kCursorTime;
  if (shown == shown_) return std::nullopt;
  shown_ = shown;
  return shown;
}

std::optional<Nanos> CursorTimer::nextChange() const {
  if (!shown_) return std::nullopt;
  return lastMove_ + kCursorTime;
}

}  // namespace crunchlet
