// Whether the run is paused, and by what.
#pragma once

#include "host/clock/run_clock.h"

namespace crunchlet {

// What a change of the pause did.
enum class PauseChange {
  kNone,
  kPaused,
  kResumed,
  kResumedAfterKeys,  // keys were pressed during the pause: held ones must not repeat now
};

// The pause the player asks for by key, and the one while the window is minimised or has lost
// the focus. The run's clock stops with either: the game's waits, tones, tick and the key
// repeat all stand still until both are over.
class PauseState {
 public:
  explicit PauseState(RunClock& clock) : clock_(clock) {}

  bool paused() const { return byKey_ || byInactivity_; }
  // The pause key: pauses, or ends the pause whatever began it.
  PauseChange pressPauseKey() { return set(!paused(), false); }
  // The window was put out of the player's way, or came back.
  PauseChange setInactive(bool inactive) { return set(byKey_, inactive); }
  // A key pressed now reaches the game; while paused it is lost, as one pressed while the
  // game is busy is.
  bool letsKeyThrough();

 private:
  PauseChange set(bool byKey, bool byInactivity);

  RunClock& clock_;
  bool byKey_ = false;
  bool byInactivity_ = false;
  bool keyPressedWhilePaused_ = false;
};

}  // namespace crunchlet
