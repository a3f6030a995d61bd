// The clock of a host whose time is the game's own, not the world's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "machine/clock.h"

namespace crunchlet {

// The clock moves this far at every look, whatever the look is for, so that the same keys give
// the same run every time. Fine enough for the delay's calibration to count thousands of loops
// per tick, coarse enough that a whole game takes well under a second.
inline constexpr Nanos kVirtualClockStep = 10'000;

// A clock that only the game's looks move: a step at each, or many steps at once where the looks
// between would read times nobody uses. The headless host plays a script on it as fast as it
// can; the libretro core plays on it a front end's frame at a time.
class VirtualClock {
 public:
  Nanos now() const { return now_; }
  // One look: the time it reads.
  Nanos look() { return now_ += kVirtualClockStep; }
  // `count` looks at once; none for a count below one.
  void pass(std::int64_t count) { now_ += std::max<std::int64_t>(count, 0) * kVirtualClockStep; }
  // How many looks from now read a time before `time`: all but the first at or after it.
  std::int64_t looksBefore(Nanos time) const {
    return time > now_ ? (time - now_ - 1) / kVirtualClockStep : 0;
  }
  // How many looks from now read `limit` at the latest.
  std::int64_t looksUpTo(Nanos limit) const { return (limit - now_) / kVirtualClockStep; }
  // On to `time` by a wait that takes no look (the host's own); never back.
  void waitUntil(Nanos time) { now_ = std::max(now_, time); }
  // Back (or on) to `time`, beside a snapshot of the game taken then.
  void returnTo(Nanos time) { now_ = time; }

 private:
  Nanos now_ = 0;
};

}  // namespace crunchlet
