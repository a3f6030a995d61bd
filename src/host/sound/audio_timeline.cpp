// Placing the sound card's buffers on the machine's clock.
#include "host/sound/audio_timeline.h"

#include "host/sound/sample_time.h"

namespace crunchlet {

namespace {

constexpr Nanos kLargestDrift = 50'000'000;
// The share of the difference taken up at each buffer.
constexpr Nanos kCatchUpDivisor = 16;

}  // namespace

Nanos AudioTimeline::bufferStart(Nanos now, int frames) {
  Nanos wanted = now - lag_;
  Nanos start = wanted;
  if (next_) {
    Nanos drift = wanted - *next_;
    if (drift > -kLargestDrift && drift < kLargestDrift) start = *next_ + drift / kCatchUpDivisor;
  }
  next_ = start + sampleTime(frames, sampleRate_);
  return start;
}

}  // namespace crunchlet
