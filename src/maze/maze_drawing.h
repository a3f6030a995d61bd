// Drawing the maze from its map: the walls' gradients and outlines, the pellets.
#pragma once

#include "machine/screen.h"
#include "maze/cell_grid.h"
#include "maze/maze_map.h"

namespace crunchlet {

// Every cell at its corner: a pellet is one pixel at the cell's centre, an empty cell sets that
// pixel to floor, walls get their gradient and then, over all cells, their outlines. Nothing
// else is cleared first.
void drawMaze(Screen& screen, const MazeMap& map);
// The ten gradient lines of a wall cell with its corner at (x, y), running across (rows y + 1
// to y + 10) or down (columns x + 1 to x + 10); no outline.
void drawHorizontalWall(Screen& screen, int x, int y);
void drawVerticalWall(Screen& screen, int x, int y);
// A filled disc of radius 2 in the power pellet colour at the centre of the cell at (x, y).
void drawPowerPellet(Screen& screen, int x, int y);

}  // namespace crunchlet
