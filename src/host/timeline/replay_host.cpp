// Playing a stretch of the game at once on a clock of the timeline's own.
#include "host/timeline/replay_host.h"

#include <algorithm>

namespace crunchlet {

void ReplayHost::start(const KeyScript& keys, std::size_t next, Nanos from, Stop stop,
                       KeyScript* log, long loggedUpTo) {
  keys_ = &keys;
  next_ = next;
  stop_ = stop;
  snapshotAt_ = kNever;
  log_ = log;
  loggedUpTo_ = loggedUpTo;
  now_ = from;
  pacer_ = LookPacer();
  atStop_ = false;
  waitsForKey_ = false;
}

bool ReplayHost::answersAtOnce(Wait wait) {
  switch (wait) {
    case Wait::kKeyboardRead: {
      const long next = machine_.keyboardReads() + 1;
      atStop_ = next >= stop_.beforeRead || now_ >= stop_.atTime;
      return !atStop_ && now_ < snapshotAt_;
    }
    case Wait::kKeystroke:
      // The read's keys were all given before it looked, and it found none: none can come.
      waitsForKey_ = true;
      atStop_ = true;
      return false;
    case Wait::kClockLook:
    case Wait::kPresentedPicture:
      return true;
  }
  return true;
}

// Each look of a wait is due one period after the one before and sees the grid's time, as the
// real-time hosts' looks do when nothing holds them up.
Nanos ReplayHost::observeClock() {
  const LookPacer::Look look = pacer_.start(now_);
  now_ = std::max(now_, look.due);
  pacer_.returned(now_);
  return look.sees;
}

bool ReplayHost::passUnusedLooks(std::int64_t count) {
  if (count <= 0) return true;
  pacer_.start(now_);
  now_ = std::max(now_, pacer_.skip(count - 1));
  pacer_.returned(now_);
  return true;
}

void ReplayHost::beforeKeyboardRead(long readNumber) {
  pacer_.otherWork();
  for (; next_ < keys_->size() && (*keys_)[next_].readNumber <= readNumber; ++next_) {
    const ScriptLine& line = (*keys_)[next_];
    if (line.action == ScriptAction::kKey) machine_.keyboard().push(line.key);
  }
}

void ReplayHost::keystrokeRead(long readNumber, Keystroke key) {
  if (log_ != nullptr && readNumber > loggedUpTo_) {
    log_->push_back({readNumber, ScriptAction::kKey, key, ""});
  }
}

}  // namespace crunchlet
