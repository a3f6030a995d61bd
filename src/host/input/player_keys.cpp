// What reaches the game of the keys a player presses and holds.
#include "host/input/player_keys.h"

namespace crunchlet {

void PlayerKeys::press(int physicalKey, Keystroke key, Nanos now, KeyQueue& keyboard) {
  // Asked first, so that a key pressed during the pause counts as one even in a replay.
  if (!pause_.letsKeyThrough() || keptFromGame_) return;
  keyboard.push(key);
  repeat_.press(physicalKey, key, now);
}

void PlayerKeys::typeRepeatsDue(Nanos now, KeyQueue& keyboard) {
  if (pause_.paused() || keptFromGame_) return;
  while (std::optional<Keystroke> key = repeat_.takeDue(now)) keyboard.push(*key);
}

bool PlayerKeys::pauseChanged(PauseChange change) {
  if (change != PauseChange::kPaused && change != PauseChange::kResumedAfterKeys) return false;
  releaseAll();
  return true;
}

}  // namespace crunchlet
