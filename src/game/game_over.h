#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

void showCredits(Machine& machine);
// Fades out, shows the credits until a key, fades out and selects the text screen.
void gameOver(Machine& machine, Game& game);

}  // namespace crunchlet
