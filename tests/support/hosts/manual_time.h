// Real time for a test: it stands still but for the rests taken on it.
#pragma once

#include <atomic>

#include "host/clock/real_time.h"

namespace crunchlet::test_support {

// A rest until a time moves the clock there at once, so that a test of real-time pacing sees
// the same looks every run and never waits.
class ManualTime final : public RealTime {
 public:
  Nanos now() const override { return now_.load(); }
  void sleepUntil(Nanos time) const override {
    Nanos seen = now_.load();
    while (seen < time && !now_.compare_exchange_weak(seen, time)) {
    }
  }

 private:
  mutable std::atomic<Nanos> now_{0};
};

}  // namespace crunchlet::test_support
