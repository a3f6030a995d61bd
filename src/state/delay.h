#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// Delay counts in these shares of a clock tick.
inline constexpr std::int64_t kDelayUnitsPerTick = 54;

// The game's only timer: a busy wait of n/54 of a clock tick. The first call of a run
// calibrates instead of waiting.
void delay(Machine& machine, DelayCalibration& calibration, int n);

}  // namespace crunchlet
