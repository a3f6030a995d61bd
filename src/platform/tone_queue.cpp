// The tone timeline: appending, stopping, the driver's counts and what sounds when.
#include "platform/tone_queue.h"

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
// are forgotten as the game queues new ones.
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
  std::lock_guard lock(mutex_);
  while (!timeline_.empty() && timeline_.front().end < now - kPlayedToneRetention) {
    timeline_.pop_front();
  }
  const Nanos start = timeline_.empty() ? now : std::max(now, timeline_.back().end);
  timeline_.push_back({frequency, start, start + stepBoundary(steps), steps});
}

void ToneQueue::stopAll(Nanos now) {
  std::lock_guard lock(mutex_);
  while (!timeline_.empty() && timeline_.back().start > now) timeline_.pop_back();
  if (!timeline_.empty() && timeline_.back().end > now) timeline_.back().end = now;
}

ToneQueue::Counts ToneQueue::counts(Nanos now) const {
  std::lock_guard lock(mutex_);
  // Newest first: the waiting tones, then at most one sounding; everything older has ended.
  Counts counts;
  for (auto tone = timeline_.rbegin(); tone != timeline_.rend(); ++tone) {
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
  std::lock_guard lock(mutex_);
  // The same walk as counts(): newest first, the waiting ones, then at most one sounding.
  Nanos next = std::numeric_limits<Nanos>::max();
  for (auto tone = timeline_.rbegin(); tone != timeline_.rend(); ++tone) {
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
  std::lock_guard lock(mutex_);
  std::vector<ScheduledTone> sounding;
  for (const ScheduledTone& tone : timeline_) {
    if (tone.start >= to) break;
    if (tone.end > from) sounding.push_back(tone);
  }
  return sounding;
}

}  // namespace crunchlet
