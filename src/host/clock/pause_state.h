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
  // While the timeline moves the game itself (a rewind, a fast-forward) the clock stands still
  // as in a pause, though the player has not paused.
  void holdForTimeline(bool held);
  bool heldForTimeline() const { return byTimeline_; }
  // A key pressed now reaches the game; while paused or held it is lost, as one pressed while
  // the game is busy is.
  bool letsKeyThrough();

 private:
  PauseChange set(bool byKey, bool byInactivity);
  // The clock stands still while anything holds it.
  void stopOrStartClock();

  RunClock& clock_;
  bool byKey_ = false;
  bool byInactivity_ = false;
  bool byTimeline_ = false;
  bool keyPressedWhilePaused_ = false;
};

}  // namespace crunchlet
