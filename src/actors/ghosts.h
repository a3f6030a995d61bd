#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void moveGhost(Machine& machine, Game& game, Ghost& ghost);
bool testGhostMove(Machine& machine, Game& game, Ghost& ghost, int dir);
void advanceGhost(Machine& machine, Ghost& ghost);
void drawGhost(Machine& machine, int x, int y, const ImageBuffer& image);
void placeGhosts(Machine& machine, Game& game);

}  // namespace crunchlet
