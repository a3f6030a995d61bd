// The run clock: the real-time host's time since the run began.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "host/clock/real_time.h"
#include "machine/clock.h"

namespace crunchlet {

// The machine's clock in a run in real time: real time since the run began, less the time it
// was paused. The window (which runs the game) and the audio thread both read this one clock, so
// that tones, waits and key repeats agree, and stand still together while the game is paused.
class RunClock {
 public:
  // On the steady clock.
  RunClock() : RunClock(std::make_shared<SteadyTime>()) {}
  // On `time`, from what it reads now.
  explicit RunClock(std::shared_ptr<const RealTime> time)
      : time_(std::move(time)), start_(time_->now()) {}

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
  // From now on the clock reads on from `time`, paused or not: a timeline that put the game
  // back (or on) sets its clock to the game's time there.
  void jumpTo(Nanos time) {
    std::lock_guard lock(mutex_);
    if (frozenAt_) {
      frozenAt_ = time;
    } else {
      pausedFor_ = realTime() - time;
    }
  }
  bool paused() const {
    std::lock_guard lock(mutex_);
    return frozenAt_.has_value();
  }
  // Sleeps until the clock reads `time` (at once if it is past), were it not paused meanwhile.
  void restUntil(Nanos time) const {
    Nanos until;
    {
      std::lock_guard lock(mutex_);
      until = start_ + time + pausedFor_;
    }
    time_->sleepUntil(until);
  }

 private:
  Nanos realTime() const { return time_->now() - start_; }

  const std::shared_ptr<const RealTime> time_;
  const Nanos start_;
  mutable std::mutex mutex_;
  std::optional<Nanos> frozenAt_;
  Nanos pausedFor_ = 0;
};

}  // namespace crunchlet
