// The player's five pictures and the ghost's one, drawn once and captured as images.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Drawn once with circles and fills at the actors' start cells, captured, blacked out again.
void buildPlayerSprites(Machine& machine, Game& game);
// The ghost is drawn at ghost 1's pen and captured into both ghosts' buffers.
void buildGhostSprite(Machine& machine, Game& game);

}  // namespace crunchlet
