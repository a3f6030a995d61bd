#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// One level on the maze just drawn: returns when it is cleared or lives fell below 0.
void play(Machine& machine, Game& game);

}  // namespace crunchlet
