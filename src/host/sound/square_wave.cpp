// The band-limited square wave of the speaker's tones.
#include "host/sound/square_wave.h"

#include "host/sound/sample_time.h"

namespace crunchlet {

namespace {

// The cursor only moves forward, so within one render the times must not fall and the tones must
// be in time order. A tone sounds from its start up to but not including its end.
int frequencyAt(Nanos time, std::span<const ScheduledTone> tones, std::size_t& cursor) {
  while (cursor < tones.size() && tones[cursor].end <= time) ++cursor;
  if (cursor == tones.size() || tones[cursor].start > time) return 0;
  return tones[cursor].frequency;
}

}  // namespace

void SquareWave::render(std::span<float> out, Nanos start, std::span<const ScheduledTone> tones) {
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Counted from the buffer's start each time, so the rounding down does not add up from sample
    // to sample.
    Nanos time = start + sampleTime(static_cast<std::int64_t>(i), sampleRate_);
    out[i] = nextSample(frequencyAt(time, tones, cursor));
  }
}

float SquareWave::nextSample(int frequency) {
  float sample = level_ + carry_;
  carry_ = 0.0f;
  if (frequency <= 0) {
    if (level_ != 0.0f) stepTo(0.0f, 0.0, sample);
    phase_ = 0.0;
    return sample;
  }
  // A tone out of silence starts on its rising edge.
  if (level_ == 0.0f) stepTo(amplitude_, 0.0, sample);
  double increment = static_cast<double>(frequency) / sampleRate_;
  double offset = 0.0;
  // One sample can hold several edges. With an increment of 0.25 and a phase of 0.4, the falling
  // edge comes at offset 0.4, and the remaining 0.6 carries the phase to 0.65.
  for (;;) {
    bool high = level_ > 0.0f;
    double edge = high ? 0.5 : 1.0;
    double edgeOffset = offset + (edge - phase_) / increment;
    if (edgeOffset >= 1.0) break;
    stepTo(high ? -amplitude_ : amplitude_, edgeOffset, sample);
    phase_ = high ? 0.5 : 0.0;
    offset = edgeOffset;
  }
  phase_ += (1.0 - offset) * increment;
  return sample;
}

// Spreads the step's correction over two samples: at offset 0.5 a quarter of halfHeight is added
// to this one and a quarter taken from the next.
void SquareWave::stepTo(float level, double offset, float& sample) {
  float halfHeight = (level - level_) / 2.0f;
  double after = 1.0 - offset;
  sample += static_cast<float>(halfHeight * after * after);
  carry_ -= static_cast<float>(halfHeight * offset * offset);
  level_ = level;
}

}  // namespace crunchlet
