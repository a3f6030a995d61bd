// Pausing and resuming the run's clock as the pause's causes come and go.
#include "host/clock/pause_state.h"

namespace crunchlet {

bool PauseState::letsKeyThrough() {
  if (!paused()) return true;
  keyPressedWhilePaused_ = true;
  return false;
}

PauseChange PauseState::set(bool byKey, bool byInactivity) {
  const bool was = paused();
  byKey_ = byKey;
  byInactivity_ = byInactivity;
  if (paused() == was) return PauseChange::kNone;
  if (paused()) {
    clock_.pause();
    return PauseChange::kPaused;
  }
  clock_.resume();
  const bool keysPressed = keyPressedWhilePaused_;
  keyPressedWhilePaused_ = false;
  return keysPressed ? PauseChange::kResumedAfterKeys : PauseChange::kResumed;
}

}  // namespace crunchlet
