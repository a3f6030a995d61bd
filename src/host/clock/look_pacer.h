// The grid the window host paces the game's clock looks on.
#pragma once

#include <optional>

#include "machine/clock.h"

namespace crunchlet {

// Paces the game's looks at the clock in the window, so that a wait loop makes the same number
// of passes in a tick however busy the machine is. The looks of a wait keep to a grid of one
// Delay unit (a 54th of a clock tick): each is due one period after the one before, however
// late the last one woke, and sees the grid's time, not the moment it woke. Calibration then
// counts exactly 54 passes a tick and every Delay(n) lasts n periods, with one rest a period.
//
// The first look after other work (a key read, a tone queued, a picture awaited, or more than a
// period away from the clock) is a wait's first: it is due at once, so a lone look (a tone
// finding room) costs nothing. A wait of k looks is k + 1 passes of its loop (the last pass
// ends without looking), so the clock its looks see runs two periods behind the real one: the
// second look is due three periods after the first and sees one period after it.
class LookPacer {
 public:
  // How long `periods` periods of the grid last, rounded down to the ns.
  static Nanos span(std::int64_t periods);

  struct Look {
    Nanos due;   // when the look may return
    Nanos sees;  // the time it returns
  };

  // The look that starts at `now`.
  Look start(Nanos now);
  // The next `count` looks of the wait at once, as if each returned when it was due: when the
  // last of them is due.
  Nanos skip(std::int64_t count);
  // The look returned to the game at `now`.
  void returned(Nanos now) { lastReturn_ = now; }
  // The game did something other than look at the clock: the next look begins a new wait.
  void otherWork() { lastReturn_.reset(); }

 private:
  Look first(Nanos now);

  Nanos origin_ = 0;
  std::int64_t index_ = 0;  // of the last look, on the grid from origin_
  std::optional<Nanos> lastReturn_;
};

}  // namespace crunchlet
