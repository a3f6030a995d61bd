// Sample counts as time on the machine's clock.
#pragma once

#include <cstdint>

#include "machine/clock.h"

namespace crunchlet {

// How long n samples at sampleRate last on the machine's clock, rounded down.
constexpr Nanos sampleTime(std::int64_t n, int sampleRate) {
  return n * kNanosPerSecond / sampleRate;
}

}  // namespace crunchlet
