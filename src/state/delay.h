// The calibrated busy wait that paces every frame and pause of the game.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Delay counts in these shares of a clock tick.
inline constexpr std::int64_t kDelayUnitsPerTick = 54;

// The game's only timer: a busy wait of n/54 of a clock tick. The first call of a run
// calibrates instead of waiting.
// Only the calibration and its counters change; every loop reads the tick byte, one look at
// the host's clock each, so the wait may throw QuitRequested. A wait of under one loop is none.
Step<> delay(Machine& machine, DelayCalibration& calibration, int n);

}  // namespace crunchlet
