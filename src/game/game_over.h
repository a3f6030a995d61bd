#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void showCredits(Machine& machine);
// Fades out, shows the credits until a key, fades out and selects the text screen.
void gameOver(Machine& machine, Game& game);

}  // namespace crunchlet
