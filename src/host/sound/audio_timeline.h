// Where on the machine's clock each buffer the sound card asks for begins.
#pragma once

#include <optional>

#include "machine/clock.h"

namespace crunchlet {

// Places each buffer the sound card asks for on the machine's clock. The buffers run on
// back to back while the card keeps time with the clock; small differences (the card's own
// crystal, an uneven callback) are pulled in gently, a large one (a stall) is jumped over.
// The sound lags the clock by `lag`, so that a tone the game queues now is already in the
// queue when its samples are made.
class AudioTimeline {
 public:
  AudioTimeline(int sampleRate, Nanos lag) : sampleRate_(sampleRate), lag_(lag) {}

  // The machine time of the first sample of a buffer of `frames` asked for at `now`.
  Nanos bufferStart(Nanos now, int frames);

 private:
  int sampleRate_;
  Nanos lag_;
  std::optional<Nanos> next_;  // where the last buffer ended
};

}  // namespace crunchlet
