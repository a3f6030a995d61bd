// The game's tone timeline as an audio thread sees it.
#pragma once

#include <mutex>
#include <vector>

#include "machine/clock.h"
#include "machine/tone_queue.h"

namespace crunchlet {

// A copy of the machine's tone queue for a thread other than the game's: the game's side
// replaces it at every change of the tones, the audio side asks what sounds when. Locked; the
// machine's own queue holds no lock.
class SharedTones {
 public:
  // The timeline as `tones` now holds it.
  void update(const ToneQueue& tones);
  // As ToneQueue::tonesBetween, from any thread.
  std::vector<ScheduledTone> tonesBetween(Nanos from, Nanos to) const;

 private:
  mutable std::mutex mutex_;
  ToneQueue tones_;
};

}  // namespace crunchlet
