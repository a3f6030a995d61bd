// A rest of the calling thread until a time on the run clock, aimed early by recent lateness.
#pragma once

#include "host/clock/run_clock.h"

namespace crunchlet {

// Rests the calling thread until a time on the run's clock. A sleeping thread wakes some time
// after it asked (the timer's slack, the scheduler, a busy machine): each rest aims that much
// early, as late as the recent wake-ups were, so that on average it ends when it should.
class TimedRest {
 public:
  // Returns about when `clock` reads `time`, at once if that is past.
  void until(const RunClock& clock, Nanos time);

  // For a host that rests by other means: the time to aim a rest until `time` at, and then
  // the time the rest woke at.
  Nanos aimFor(Nanos time) const { return time - lateness_; }
  void woke(Nanos now, Nanos time);

 private:
  Nanos lateness_ = 0;
};

}  // namespace crunchlet
