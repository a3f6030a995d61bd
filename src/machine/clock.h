// The unit every clock of the machine and its hosts counts in.
#pragma once

#include <cstdint>

namespace crunchlet {

// Time on the machine's clock, in nanoseconds since the run began.
using Nanos = std::int64_t;
inline constexpr Nanos kNanosPerSecond = 1'000'000'000;

}  // namespace crunchlet
