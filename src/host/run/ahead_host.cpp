// The frames a run ahead plays: every wait answered at once, on the real game's grid of looks.
#include "host/run/ahead_host.h"

#include <algorithm>

#include "state/delay.h"

namespace crunchlet {

// A game frame of play is shorter than a tick at every speed, and between two reads the picture
// aimed at lies a frame further on than from a read: one tick more than the frames leaves every
// frame of the game's reading loops whole.
void AheadHost::start(const AheadStart& from, int frames) {
  pacer_ = from.pacer;
  if (from.look) {
    look_ = *from.look;
    lookStartedAt_ = from.lookStartedAt;
  }
  time_ = from.time;
  furthest_ = from.time + LookPacer::span((frames + 1) * kDelayUnitsPerTick);
  framesLeft_ = from.atFrameEnd ? frames : frames + 1;
  stoppedByTime_ = false;
  answerRead_ = from.answerRead;
}

// The pacing is the real game's (PacedGameHost): the same grid, the same new waits after other
// work, with no rest and no lateness.
bool AheadHost::answersAtOnce(Wait wait) {
  switch (wait) {
    case Wait::kClockLook:
      lookStartedAt_ = time_;
      look_ = pacer_.start(time_);
      stoppedByTime_ = look_.due > furthest_;
      return !stoppedByTime_;
    case Wait::kKeystroke:
      pacer_.otherWork();
      return keys_.size() > 0;
    case Wait::kPresentedPicture:
      pacer_.otherWork();
      return !lastFrameEnds();
    case Wait::kKeyboardRead:
      return !lastFrameEnds();
  }
  return true;
}

Nanos AheadHost::observeClock() {
  time_ = std::max(look_.due, lookStartedAt_);
  pacer_.returned(time_);
  return look_.sees;
}

// As the looks one by one would have gone: the first begins a wait or goes on with one, the
// rest follow it on the grid.
bool AheadHost::passUnusedLooks(std::int64_t count) {
  if (count <= 0) return true;
  LookPacer passed = pacer_;
  const LookPacer::Look first = passed.start(time_);
  const Nanos last = count > 1 ? passed.skip(count - 1) : first.due;
  if (last > furthest_) return false;
  pacer_ = passed;
  time_ = std::max(last, time_);
  pacer_.returned(time_);
  return true;
}

}  // namespace crunchlet
