// The ghosts: their moves, their look for the player, and their drawing.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// One frame of a ghost: a seeking ghost picks the way toward the player's row (into the shared
// ghostCandidate), takes it if open, steps a pixel if its way is open and turns when blocked.
// Each of its tests is a testGhostMove, so a frame may catch the ghost or cost a life.
Step<> moveGhost(Machine& machine, Game& game, Ghost& ghost);
// Whether `dir` is open for the ghost, read from the pixels as for the player, never eating.
// First any touch of the player's colour around the ghost is handled: in power mode the ghost
// is caught (eatGhost: sweep, pen, gates), otherwise a life is lost (loseLife: everyone back
// at the start and the ready pause, which waits for a key). So the ghost may stand elsewhere
// afterwards, and the call may wait and throw QuitRequested.
Step<bool> testGhostMove(Machine& machine, Game& game, Ghost& ghost, Direction dir);
// One pixel in the ghost's direction, erased and redrawn by XOR; nothing is tested.
void advanceGhost(Machine& machine, Ghost& ghost);
// XORs the 9 x 9 image centred on (x, y), so the same call again erases it.
void drawGhost(Machine& machine, int x, int y, const ImageBuffer& image);
// Ghost 1 to the lower pen, ghost 2 to the upper, both drawn there; where they stood before is
// not erased, which is the caller's to do.
void placeGhosts(Machine& machine, Game& game);

}  // namespace crunchlet
