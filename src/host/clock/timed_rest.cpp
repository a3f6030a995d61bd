// Rests aimed early by the lateness of the wake-ups before.
#include "host/clock/timed_rest.h"

namespace crunchlet {

namespace {

// The share of each wake-up's lateness taken into the next aim.
constexpr Nanos kLatenessDivisor = 8;

}  // namespace

void TimedRest::until(const RunClock& clock, Nanos time) {
  const Nanos aim = aimFor(time);
  if (aim <= clock.now()) return;
  clock.restUntil(aim);
  woke(clock.now(), time);
}

void TimedRest::woke(Nanos now, Nanos time) {
  lateness_ += (now - time) / kLatenessDivisor;
  if (lateness_ < 0) lateness_ = 0;
}

}  // namespace crunchlet
