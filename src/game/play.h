#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

// One level on the maze just drawn: returns when it is cleared or lives fell below 0.
void play(Machine& machine, Game& game);
// Cycles the lettering colours until a key is read; the key is swallowed.
void readyPause(Machine& machine, Game& game);

}  // namespace crunchlet
