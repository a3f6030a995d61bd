// Pausing and resuming the run's clock as the pause's causes come and go.
#include "host/clock/pause_state.h"

namespace crunchlet {

bool PauseState::letsKeyThrough() {
  if (!paused() && !byTimeline_) return true;
  // A key lost to a timeline hold alone leaves no mark; one lost in a pause turns its end into
  // kResumedAfterKeys.
  keyPressedWhilePaused_ = keyPressedWhilePaused_ || paused();
  return false;
}

void PauseState::holdForTimeline(bool held) {
  byTimeline_ = held;
  stopOrStartClock();
}

void PauseState::stopOrStartClock() {
  // Ending a pause during a timeline hold leaves the clock stopped, and so does the reverse.
  if (paused() || byTimeline_) {
    clock_.pause();
  } else {
    clock_.resume();
  }
}

PauseChange PauseState::set(bool byKey, bool byInactivity) {
  const bool was = paused();
  byKey_ = byKey;
  byInactivity_ = byInactivity;
  stopOrStartClock();
  // Losing the focus while already paused by key only adds a cause, so it reports kNone.
  if (paused() == was) return PauseChange::kNone;
  if (paused()) return PauseChange::kPaused;
  const bool keysPressed = keyPressedWhilePaused_;
  keyPressedWhilePaused_ = false;
  return keysPressed ? PauseChange::kResumedAfterKeys : PauseChange::kResumed;
}

}  // namespace crunchlet
