// The player's keys on their way to the game, the same in every host a player plays in.
#pragma once

#include "host/clock/pause_state.h"
#include "host/input/key_repeat.h"
#include "machine/key_queue.h"

namespace crunchlet {

// Between a host's key events and the game's keyboard: the pause and a replay that has not
// run out hold a key back, one that gets through repeats while it is held, and a pause lets
// go of every held key, so that none repeats into the game once it goes on.
class PlayerKeys {
 public:
  explicit PlayerKeys(PauseState& pause) : pause_(pause) {}

  // The repeat's timing, and the repeats due for a host that types them itself.
  KeyRepeat& repeat() { return repeat_; }
  const KeyRepeat& repeat() const { return repeat_; }
  // While a replay plays the game, the player's keys are kept from it.
  void keepFromGame(bool kept) { keptFromGame_ = kept; }
  // `physicalKey` pressed as `key`: into `keyboard`, and repeating while held, unless the pause
  // or a replay keeps it back; then it is lost, as a key pressed while the queue is full is.
  void press(int physicalKey, Keystroke key, Nanos now, KeyQueue& keyboard);
  // `physicalKey` let go: it stops repeating if it was the one that did.
  void release(int physicalKey) { repeat_.release(physicalKey); }
  // Every held key stops repeating until pressed again.
  void releaseAll() { repeat_.releaseAll(); }
  // The repeats due by `now`, into `keyboard`.
  void typeRepeatsDue(Nanos now, KeyQueue& keyboard);
  // Follows the pause: held keys are let go as it begins, and as it ends when keys were
  // pressed during it. Returns whether they were, for a host's own held controls.
  bool pauseChanged(PauseChange change);

 private:
  PauseState& pause_;
  KeyRepeat repeat_;
  bool keptFromGame_ = false;
};

}  // namespace crunchlet
