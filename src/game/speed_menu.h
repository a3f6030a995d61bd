#pragma once

#include <string_view>

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// Shows the six speeds, waits for a valid key and sets speedDelay; leaves the screen black.
void speedMenu(Machine& machine, GameState& state);

// Centred on the 40 columns, one column left of true centre, as the game has always had it.
void printCentred(Machine& machine, std::string_view text, int row);

}  // namespace crunchlet
