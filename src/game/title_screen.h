#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void titleScreen(Machine& machine, Game& game);

}  // namespace crunchlet
