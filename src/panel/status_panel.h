#pragma once

#include "game/game.h"
#include "platform/machine.h"

namespace crunchlet {

void drawPanelHeadings(Machine& machine);
void showHiScore(Machine& machine, const GameState& state);
void showScore(Machine& machine, const GameState& state);
void showLevelMarkers(Machine& machine, GameState& state);
void showLives(Machine& machine, const Game& game);

}  // namespace crunchlet
