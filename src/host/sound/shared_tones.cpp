// The shared copy of the tones, under its lock.
#include "host/sound/shared_tones.h"

namespace crunchlet {

void SharedTones::update(const ToneQueue& tones) {
  const std::lock_guard lock(mutex_);
  tones_ = tones;
}

std::vector<ScheduledTone> SharedTones::tonesBetween(Nanos from, Nanos to) const {
  const std::lock_guard lock(mutex_);
  return tones_.tonesBetween(from, to);
}

}  // namespace crunchlet
