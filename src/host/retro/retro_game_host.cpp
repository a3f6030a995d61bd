// The core's host: the game's waits answered up to the end of a frame.
#include "host/retro/retro_game_host.h"

#include "host/retro/frame_grid.h"

namespace crunchlet {

bool RetroGameHost::answersAtOnce(Wait wait) {
  switch (wait) {
    case Wait::kClockLook:
    case Wait::kKeyboardRead:
      return looksAnswered() || handBack(Standing::kLook);
    case Wait::kPresentedPicture:
      return clock_.now() < frameStart(horizon_) || handBack(Standing::kPicture);
    case Wait::kKeystroke:
      // Keys come at the frames' starts: none will come within this one.
      return handBack(Standing::kKeyWait);
  }
  return true;
}

bool RetroGameHost::handBack(Standing standing) {
  standing_ = standing;
  return false;
}

bool RetroGameHost::looksAnswered() const {
  return clock_.now() < frameEnd(horizon_) && clock_.now() <= limit_;
}

bool RetroGameHost::mayGoOn() {
  switch (standing_) {
    case Standing::kLook:
      return looksAnswered();
    case Standing::kPicture:
      return clock_.now() < frameStart(horizon_);
    case Standing::kKeyWait:
      return machine_.keyboard().size() > 0;
  }
  return false;
}

// Shown at the end of the frame it was drawn in, whichever frame the game goes on in.
void RetroGameHost::awaitPresentedPicture() {
  clock_.waitUntil(frameEnd(frameAt(clock_.now())));
}

// The key came at the start of the frame the game goes on in.
void RetroGameHost::awaitKeystroke() {
  clock_.waitUntil(frameStart(horizon_));
  stalled_ = true;
}

void RetroGameHost::beforeKeyboardRead(long readNumber) {
  readNumber_ = readNumber;
  stalled_ = false;
  if (player_ != nullptr) player_->beforeRead(readNumber, machine_);
}

// A log caught up with gives each key at its read at once: where the key had been waited for,
// the clock moves on here as it did then, before anything reads it.
void RetroGameHost::keystrokeRead(long readNumber, Keystroke key) {
  if (nextStall_ < stalls_.size() && stalls_[nextStall_].readNumber == readNumber) {
    clock_.waitUntil(stalls_[nextStall_++].until);
  }
  if (log_ == nullptr) return;
  log_->key(readNumber, key);
  if (stalled_) log_->stallEnded(readNumber, clock_.now());
  stalled_ = false;
}

bool RetroGameHost::passUnusedLooks(std::int64_t count) {
  clock_.pass(count);
  return true;
}

bool RetroGameHost::passLooksBefore(Nanos time) {
  clock_.pass(clock_.looksBefore(time));
  return true;
}

void RetroGameHost::returnTo(const Place& place) {
  clock_.returnTo(place.now);
  horizon_ = place.horizon;
  standing_ = place.standing;
  readNumber_ = place.readNumber;
  stalled_ = place.stalled;
  repeat_ = place.repeat;
}

void RetroGameHost::startRun() {
  returnTo(Place{.now = 0, .horizon = -1, .repeat = KeyRepeat()});
  stalls_ = {};
  nextStall_ = 0;
}

}  // namespace crunchlet
