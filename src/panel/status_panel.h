#pragma once

#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

void drawPanelHeadings(Machine& machine);
void showHiScore(Machine& machine, const GameState& state);
void showScore(Machine& machine, const GameState& state);
void showLevelMarkers(Machine& machine, GameState& state);
void showLives(Machine& machine, const Game& game);

}  // namespace crunchlet
