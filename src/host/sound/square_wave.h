// The speaker's square wave rendered as samples for a sound card.
#pragma once

#include <span>

#include "machine/tone_queue.h"

namespace crunchlet {

// How loud the speaker plays, as a share of full scale, wherever its sound is made.
inline constexpr float kSpeakerVolume = 0.2f;

// The speaker's square wave for a sound card. Every edge is drawn as a band-limited step
// (polyBLEP: the raw edge smoothed by a two-sample triangle), so that the high tones do not
// fold back below the Nyquist frequency as audible whistles. The phase runs on from one tone
// to the next, so a change of pitch sounds with no gap and no click; a rest or an empty queue
// is silence.
class SquareWave {
 public:
  SquareWave(int sampleRate, float amplitude) : sampleRate_(sampleRate), amplitude_(amplitude) {}

  // Fills `out` with what `tones` sound from `start` on, one sample every 1/sampleRate s.
  // Successive calls continue the wave where the last one left it.
  void render(std::span<float> out, Nanos start, std::span<const ScheduledTone> tones);

 private:
  float nextSample(int frequency);
  // A jump to `level` at `offset` (0 <= offset < 1) samples after the sample being made.
  void stepTo(float level, double offset, float& sample);

  int sampleRate_;
  float amplitude_;
  double phase_ = 0.0;  // in periods: the falling edge at 0.5, the rising edge at 1
  float level_ = 0.0f;  // the raw wave's level at the sample being made
  float carry_ = 0.0f;  // the share of the last steps that falls on the next sample
};

}  // namespace crunchlet
