#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// Every addition to the score is followed by the cap at one million.
void addScore(GameState& state, float points);
void eatPellet(Machine& machine, Game& game);
void eatPowerPellet(Machine& machine, Game& game, int x, int y, int dir);
void eatGhost(Machine& machine, Game& game, Ghost& ghost);
void risingSweep(Machine& machine);

}  // namespace crunchlet
