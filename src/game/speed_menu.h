// The speed menu the run starts with, and centred text.
#pragma once

#include <string_view>

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Shows the six speeds, waits for a valid key and sets speedDelay; leaves the screen black.
// Sets entry 255 to the menu's colour first, which the title then fades in with. Only 1 to 6
// and Enter count; every other key is read and ignored.
Step<> speedMenu(Machine& machine, GameState& state);

// Centred on the 40 columns, one column left of true centre, as the game has always had it.
// Printed in the current text colour, without ending the line.
void printCentred(Machine& machine, std::string_view text, int row);

}  // namespace crunchlet
