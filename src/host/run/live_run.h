// What the threads of a run in real time share.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

#include "host/clock/picture_exchange.h"
#include "host/clock/real_time.h"
#include "host/clock/run_clock.h"
#include "host/input/key_inbox.h"
#include "host/sound/shared_tones.h"

namespace crunchlet {

// Everything the game's thread, the window's and the audio's share for one run, in one place,
// each part safe to use from all of them. The machine itself is the game thread's alone: keys
// reach it through the inbox, and its tones leave it as a copy.
struct LiveRun {
  // `wakeWindow` is called on the game thread when a new picture waits.
  explicit LiveRun(std::function<void()> wakeWindow,
                   std::shared_ptr<const RealTime> time = std::make_shared<SteadyTime>())
      : clock(std::move(time)), exchange(std::move(wakeWindow)) {}

  // Read by all three; paused and resumed by the window.
  RunClock clock;
  // Pictures from the game to the window.
  PictureExchange exchange;
  // Keys from the window to the game, handed into the machine's queue on the game thread.
  KeyInbox keys;
  // The machine's tones as the game thread last changed them, for the audio thread.
  SharedTones tones;
  // Asked for by the window's closing, an end signal or the loss of the display: the game
  // leaves at its next look at the clock, read or wait.
  std::stop_source stop;
  // Set by the game thread once the game is over, whichever way; the window's loop then ends.
  std::atomic<bool> gameEnded{false};
};

}  // namespace crunchlet
