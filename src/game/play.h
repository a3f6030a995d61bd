// One level of play: its start, its frames and the flashing of a cleared maze.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// One level on the maze just drawn: returns when it is cleared or lives fell below 0.
// First the panel, the player, markers, hi-score and lives are drawn, the palette fades in to
// the saved one and the ready pause waits for a key. Each frame then reads one key (Esc ends
// the game, A or L gives 39 lives), moves the player and both ghosts and waits one frame
// delay, a fifth shorter in power mode. A cleared maze flashes its walls 20 times; levelCount
// counts the cleared levels.
Step<> play(Machine& machine, Game& game);

}  // namespace crunchlet
