// The player: its moves through the maze, its look ahead, the tunnel and its drawing.
#pragma once

#include <string_view>

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Whether a movement test that finds a pellet or power pellet ahead eats it there and then.
enum class PelletAhead { kLeave, kEat };

// One frame: the tunnel wrap, the turn to wantedDir if that way is open, a step (eating what
// lies ahead) if its own way is open; the key read this frame steers only from the next one
// (an arrow sets wantedDir, Esc sets levelDone).
Step<> movePlayer(Machine& machine, Game& game, std::string_view keyText);
// Whether a step from (x, y) in `dir` is open, read from the pixels 5 ahead: a pellet or a
// power pellet there is open and, when told to eat, eaten (score, tone, counters, a power
// pellet's disc blacked out); otherwise all three probes across must be floor. No direction is
// never open. The ghosts test their way with it too, without eating.
Step<bool> testPlayerMove(Machine& machine, Game& game, int x, int y, Direction dir,
                          PelletAhead pellet);
// One pixel in `dir` and drawn there; nothing is tested.
void advancePlayer(Machine& machine, Game& game, Direction dir);
// Draws the 9 x 9 image centred on (x, y) over what is there and moves the mouth on a phase:
// shut every fifth drawing, otherwise open toward player.dir.
void drawPlayer(Machine& machine, Game& game, int x, int y);
// Back to the start pocket and drawn there; the directions are left as they are.
void putPlayerAtStart(Machine& machine, Game& game);
// At the centre of either end cell of the tunnel row, the player jumps to the other end and
// the cell it left is blacked out.
void checkTunnel(Machine& machine, Game& game);
// Blacks out the 9 x 9 inside of the tunnel's end cell, side 1 the left and 2 the right;
// any other side does nothing.
void eraseTunnelCell(Machine& machine, int side);

}  // namespace crunchlet
