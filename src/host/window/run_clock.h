// The run clock: the window host's real time since the run began.
#pragma once

#include <chrono>
#include <thread>

#include "platform/tone_queue.h"

namespace crunchlet {

// The machine's clock in the window: real time since the run began. The game thread, the
// audio thread and the window all read this one clock, so that tones, waits and key repeats
// agree.
class RunClock {
 public:
  Nanos now() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - start_).count();
  }
  // Sleeps until the clock reads `time` (at once if it is past).
  void restUntil(Nanos time) const {
    std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(time));
  }

 private:
  using Steady = std::chrono::steady_clock;
  const Steady::time_point start_ = Steady::now();
};

}  // namespace crunchlet
