// The end of a run: the credits screen and the fades around it.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Clears the pixels, draws "GAME OVER!" three times in rainbow lettering and the credit lines
// centred in the figures colour. The palette is not touched and nothing waits.
void showCredits(Machine& machine);
// Fades out, shows the credits until a key, fades out and selects the text screen.
// The palette is saved first and faded back in for the credits, whose heading shimmers in the
// lettering colours meanwhile; a key read by the first of the two reads of a step is
// swallowed. The fades and reads may throw QuitRequested.
Step<> gameOver(Machine& machine, Game& game);

}  // namespace crunchlet
