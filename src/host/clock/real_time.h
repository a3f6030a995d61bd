// Where a run's clock takes real time from.
#pragma once

#include <chrono>
#include <thread>

#include "machine/clock.h"

namespace crunchlet {

// Real time as a run's clock sees it: the steady clock in a run, or a test's own that moves
// only as the test or a rest moves it, so that a test of real-time pacing need not wait.
class RealTime {
 public:
  virtual ~RealTime() = default;
  // Time since a moment fixed by the source.
  virtual Nanos now() const = 0;
  // Returns once now() has reached `time`, at once if it has.
  virtual void sleepUntil(Nanos time) const = 0;
};

// The steady clock, and the calling thread's sleep on it.
class SteadyTime final : public RealTime {
 public:
  Nanos now() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch())
        .count();
  }
  void sleepUntil(Nanos time) const override {
    std::this_thread::sleep_until(Steady::time_point(std::chrono::nanoseconds(time)));
  }

 private:
  using Steady = std::chrono::steady_clock;
};

}  // namespace crunchlet
