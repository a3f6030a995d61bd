// The grid of clock looks: when each look is due and the time it sees.
#include "host/clock/look_pacer.h"

#include <numeric>

#include "state/delay.h"

namespace crunchlet {

namespace {

// One period is kPeriodNumerator / kPeriodDenominator ns, reduced so that products with
// period counts stay inside 64 bits.
constexpr std::int64_t kPeriodCommon =
    std::gcd(kTimerDivisorPerTick * kNanosPerSecond, kTimerHz* kDelayUnitsPerTick);
constexpr std::int64_t kPeriodNumerator = kTimerDivisorPerTick * kNanosPerSecond / kPeriodCommon;
constexpr std::int64_t kPeriodDenominator = kTimerHz * kDelayUnitsPerTick / kPeriodCommon;

// The periods a wait's look runs behind the real clock: its own and the wait's final pass.
constexpr std::int64_t kPeriodsBehind = 2;
// Further behind than a tick (the machine stalled), a wait starts afresh rather than race
// through the periods missed.
constexpr std::int64_t kMostPeriodsLate = kDelayUnitsPerTick;

}  // namespace

// Split so that it stays inside 64 bits however long the wait.
Nanos LookPacer::span(std::int64_t periods) {
  return periods / kPeriodDenominator * kPeriodNumerator +
         periods % kPeriodDenominator * kPeriodNumerator / kPeriodDenominator;
}

LookPacer::Look LookPacer::start(Nanos now) {
  // Between two looks of one wait the game only counts: a period away, it was doing its own work.
  if (!lastReturn_ || now - *lastReturn_ > span(1)) return first(now);
  ++index_;
  const Nanos sees = origin_ + span(index_);
  const Nanos due = origin_ + span(index_ + kPeriodsBehind);
  if (now - due > span(kMostPeriodsLate)) return first(now);
  return {due, sees};
}

Nanos LookPacer::skip(std::int64_t count) {
  index_ += count;
  return origin_ + span(index_ + kPeriodsBehind);
}

LookPacer::Look LookPacer::first(Nanos now) {
  origin_ = now;
  index_ = 0;
  return {now, now};
}

}  // namespace crunchlet
