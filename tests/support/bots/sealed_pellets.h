// Pellets a stray pixel would seal off from the player.
#pragma once

#include <vector>

#include "actors/start_places.h"
#include "machine/screen.h"
#include "state/game.h"

namespace crunchlet::test_support {

// How many pellet and power pellet pixels the player, from where it stands, can reach with the
// given stray pixels floor but not as the screen is: the pellets those pixels seal off. Moves
// are tested by the game's own rule on the screen without the ghosts and the player.
int pelletsCutOffBy(const Screen& screen, const Game& game, const std::vector<Point>& strays);

}  // namespace crunchlet::test_support
