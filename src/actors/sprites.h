#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// Drawn once with circles and fills at the actors' start cells, captured, blacked out again.
void buildPlayerSprites(Machine& machine, Game& game);
void buildGhostSprite(Machine& machine, Game& game);

}  // namespace crunchlet
