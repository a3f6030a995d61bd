#pragma once

#include "maze/cell_grid.h"
#include "maze/maze_map.h"
#include "platform/screen.h"

namespace crunchlet {

void drawMaze(Screen& screen, const MazeMap& map);
void drawHorizontalWall(Screen& screen, int x, int y);
void drawVerticalWall(Screen& screen, int x, int y);
void drawPowerPellet(Screen& screen, int x, int y);

}  // namespace crunchlet
