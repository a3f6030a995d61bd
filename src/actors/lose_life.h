#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void loseLife(Machine& machine, Game& game);

}  // namespace crunchlet
