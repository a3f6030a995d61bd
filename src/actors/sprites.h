#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

// Drawn once with circles and fills at the actors' start cells, captured, blacked out again.
void buildPlayerSprites(Machine& machine, Game& game);
void buildGhostSprite(Machine& machine, Game& game);

}  // namespace crunchlet
