// The tone timeline: appending, stopping, the driver's counts and what sounds when.
#include "machine/tone_queue.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace crunchlet {
namespace {

// One driver step lasts kStepNumerator / kStepDenominator ns, reduced so that products with
// step counts and tone lengths stay well inside 64 bits.
constexpr std::int64_t kStepCommon = std::gcd(kTimerDivisorPerStep * kNanosPerSecond, kTimerHz);
constexpr std::int64_t kStepNumerator = kTimerDivisorPerStep * kNanosPerSecond / kStepCommon;
constexpr std::int64_t kStepDenominator = kTimerHz / kStepCommon;

// Played tones are kept this long for an audio thread that lags behind the game; older ones
// are forgotten as the game queues new ones (and the oldest whenever the timeline is full).
constexpr Nanos kPlayedToneRetention = kNanosPerSecond;

// Step k of a tone ends this long after the tone's start: each boundary is placed from the
// start, so rounding never accumulates along a tone.
Nanos stepBoundary(std::int64_t step) {
  return step * kStepNumerator / kStepDenominator;
}

// How many step boundaries lie at or before `elapsed` ns after the start.
int stepsPassed(Nanos elapsed) {
  return static_cast<int>(((elapsed + 1) * kStepDenominator - 1) / kStepNumerator);
}

}  // namespace

void ToneQueue::append(int frequency, int steps, Nanos now) {
  while (size_ > 0 && at(0).end < now - kPlayedToneRetention) dropOldest();
  if (size_ == kCapacity) dropOldest();
  const Nanos start = size_ == 0 ? now : std::max(now, at(size_ - 1).end);
  ++size_;
  at(size_ - 1) = {frequency, start, start + stepBoundary(steps), steps};
}

void ToneQueue::stopAll(Nanos now) {
  while (size_ > 0 && at(size_ - 1).start > now) --size_;
  if (size_ > 0 && at(size_ - 1).end > now) at(size_ - 1).end = now;
}

ToneQueue::Counts ToneQueue::counts(Nanos now) const {
  // Newest first: the waiting tones, then at most one sounding; everything older has ended.
  Counts counts;
  for (std::size_t i = size_; i-- > 0;) {
    const ScheduledTone* const tone = &at(i);
    if (tone->start > now) {
      ++counts.waiting;
      continue;
    }
    if (now < tone->end) counts.remaining = tone->steps - stepsPassed(now - tone->start);
    break;
  }
  return counts;
}

Nanos ToneQueue::nextChange(Nanos now) const {
  // The same walk as counts(): newest first, the waiting ones, then at most one sounding.
  Nanos next = std::numeric_limits<Nanos>::max();
  for (std::size_t i = size_; i-- > 0;) {
    const ScheduledTone* const tone = &at(i);
    if (tone->start > now) {
      next = std::min(next, tone->start);
      continue;
    }
    if (now < tone->end) {
      const Nanos nextStep = tone->start + stepBoundary(stepsPassed(now - tone->start) + 1);
      next = std::min({next, tone->end, nextStep});
    }
    break;
  }
  return next;
}

std::vector<ScheduledTone> ToneQueue::tonesBetween(Nanos from, Nanos to) const {
  std::vector<ScheduledTone> sounding;
  for (std::size_t i = 0; i < size_; ++i) {
    const ScheduledTone& tone = at(i);
    if (tone.start >= to) break;
    if (tone.end > from) sounding.push_back(tone);
  }
  return sounding;
}

}  // namespace crunchlet
