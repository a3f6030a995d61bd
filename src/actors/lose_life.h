#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

void loseLife(Machine& machine, Game& game);

}  // namespace crunchlet
