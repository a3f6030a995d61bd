#pragma once

#include <string_view>

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

void movePlayer(Machine& machine, Game& game, std::string_view keyText);
bool testPlayerMove(Machine& machine, Game& game, int x, int y, int dir, bool eat);
void advancePlayer(Machine& machine, Game& game, int dir);
void drawPlayer(Machine& machine, Game& game, int x, int y);
// Back to the start pocket and drawn there; the directions are left as they are.
void putPlayerAtStart(Machine& machine, Game& game);
void checkTunnel(Machine& machine, Game& game);
void eraseTunnelCell(Machine& machine, const Game& game, int side);

}  // namespace crunchlet
