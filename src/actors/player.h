#pragma once

#include <string_view>

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void movePlayer(Machine& machine, Game& game, std::string_view keyText);
bool testPlayerMove(Machine& machine, Game& game, int x, int y, int dir, bool eat);
void advancePlayer(Machine& machine, Game& game, int dir);
void drawPlayer(Machine& machine, Game& game, int x, int y);
// Back to the start pocket and drawn there; the directions are left as they are.
void putPlayerAtStart(Machine& machine, Game& game);
void checkTunnel(Machine& machine, Game& game);
void eraseTunnelCell(Machine& machine, int side);

}  // namespace crunchlet
