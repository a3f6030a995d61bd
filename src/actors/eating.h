// What eating does: pellets, power pellets and caught ghosts, their scores and tones.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Every addition to the score is followed by the cap at one million.
void addScore(GameState& state, float points);
// The pellet tone (higher in power mode), one pellet fewer left and 50 points. The pellet's
// pixel is left to the player's next image, which covers it.
Step<> eatPellet(Machine& machine, Game& game);
// Power mode for 400 frames, one power pellet fewer, the disc ahead of (x, y) in `dir` blacked
// out, its tone and 100 points.
Step<> eatPowerPellet(Machine& machine, Game& game, int x, int y, Direction dir);
// 2000 points and the rising sweep, then the ghost moved (erased and redrawn by XOR) to the
// pen the run's toggle picks, whichever ghost it is, and both gates closed (gatesClosed set).
Step<> eatGhost(Machine& machine, Game& game, Ghost& ghost);
// Tones from 900 to 1200 Hz, emptying the key queue after each; each waits for room in the
// tone queue, so the sweep holds the game up while it sounds and may throw QuitRequested.
Step<> risingSweep(Machine& machine);

}  // namespace crunchlet
