// What the threads of a run in real time share.
#pragma once

#include <functional>
#include <memory>

#include "host/clock/real_time.h"
#include "host/clock/run_clock.h"
#include "host/hand_over/picture_exchange.h"
#include "host/sound/shared_tones.h"

namespace crunchlet {

// What the window's thread, on which the game runs too, and the audio's share for one run.
// The machine is the window thread's alone: its tones leave it as a copy.
struct LiveRun {
  // `wakeWindow` is called when a new picture waits.
  explicit LiveRun(std::function<void()> wakeWindow,
                   std::shared_ptr<const RealTime> time = std::make_shared<SteadyTime>())
      : clock(std::move(time)), exchange(std::move(wakeWindow)) {}

  // Read by both; paused and resumed by the window.
  RunClock clock;
  // Pictures from the game to the window's presents.
  PictureExchange exchange;
  // The machine's tones as the game last changed them, for the audio thread.
  SharedTones tones;
};

}  // namespace crunchlet
