// The keyboard's own key repeat, timed on the run clock.
#include "host/input/key_repeat.h"

namespace crunchlet {

void KeyRepeat::press(int physicalKey, Keystroke key, Nanos now) {
  // A second key takes the repeat over from the first, which does not resume when the second is
  // let go.
  held_ = Held{physicalKey, key, now + timing_.delay};
}

void KeyRepeat::release(int physicalKey) {
  if (held_ && held_->physicalKey == physicalKey) held_.reset();
}

std::optional<Nanos> KeyRepeat::nextDue() const {
  if (!held_) return std::nullopt;
  return held_->due;
}

std::optional<Keystroke> KeyRepeat::takeDue(Nanos now) {
  if (!held_ || now < held_->due) return std::nullopt;
  held_->due += timing_.interval;
  // With a repeat due at 500 and an interval of 30, taking it at 510 sets 530 and keeps the beat;
  // taking it at 600 sets 630, not 530.
  if (held_->due <= now) held_->due = now + timing_.interval;
  return held_->key;
}

}  // namespace crunchlet
