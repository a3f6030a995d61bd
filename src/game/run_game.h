#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

// The whole run: start-up, speed menu, title, the levels, game over, text screen.
void runGame(Machine& machine, Game& game);

}  // namespace crunchlet
