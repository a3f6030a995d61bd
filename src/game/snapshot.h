// A copy of a running game.
#pragma once

#include <type_traits>

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// A running game as it stood at a wait: the machine, the rules' state and where the control
// flow stood, all of it plain data (GameRun::take and restore).
struct Snapshot {
  MachineCopy machine;
  Game game;
};
static_assert(std::is_trivially_copyable_v<Game>, "a game is copied as it lies");

}  // namespace crunchlet
