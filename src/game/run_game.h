#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// The whole run: start-up, speed menu, title, the levels, game over, text screen.
void runGame(Machine& machine, Game& game);

}  // namespace crunchlet
