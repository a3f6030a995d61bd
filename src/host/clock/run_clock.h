// The run clock: the window host's real time since the run began.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock.h"

namespace crunchlet {

// The machine's clock in the window: real time since the run began, less the time it was
// paused. The game thread, the audio thread and the window all read this one clock, so that
// tones, waits and key repeats agree, and stand still together while the game is paused.
class RunClock {
 public:
  Nanos now() const {
    std::lock_guard lock(mutex_);
    return frozenAt_ ? *frozenAt_ : realTime() - pausedFor_;
  }

  // Stops the clock where it stands until resume(); a second pause changes nothing.
  void pause() {
    std::lock_guard lock(mutex_);
    if (!frozenAt_) frozenAt_ = realTime() - pausedFor_;
  }
  // Starts the clock again from where it stopped.
  void resume() {
    std::lock_guard lock(mutex_);
    if (!frozenAt_) return;
    pausedFor_ = realTime() - *frozenAt_;
    frozenAt_.reset();
  }
  bool paused() const {
    std::lock_guard lock(mutex_);
    return frozenAt_.has_value();
  }
  // Sleeps until the clock reads `time` (at once if it is past), were it not paused meanwhile.
  void restUntil(Nanos time) const {
    Steady::time_point until;
    {
      std::lock_guard lock(mutex_);
      until = start_ + std::chrono::nanoseconds(time + pausedFor_);
    }
    std::this_thread::sleep_until(until);
  }

 private:
  using Steady = std::chrono::steady_clock;
  Nanos realTime() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - start_).count();
  }

  const Steady::time_point start_ = Steady::now();
  mutable std::mutex mutex_;
  std::optional<Nanos> frozenAt_;
  Nanos pausedFor_ = 0;
};

}  // namespace crunchlet
