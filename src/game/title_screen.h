#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

void titleScreen(Machine& machine, Game& game);

}  // namespace crunchlet
