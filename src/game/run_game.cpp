// The run from start-up through the levels to game over.
#include "game/run_game.h"

#include <cstdint>

#include "actors/ghosts.h"
#include "actors/sprites.h"
#include "game/game_over.h"
#include "game/play.h"
#include "game/speed_menu.h"
#include "game/title_screen.h"
#include "machine/ports.h"
#include "maze/maze_drawing.h"
#include "palette/palette.h"

namespace crunchlet {
namespace {

constexpr std::int32_t kKeyboardCommandPause = 800;

void prepareMaze(Game& game) {
  game.state.pelletTotal = loadMazeMap(game.maze);
  game.state.pelletsLeft = game.state.pelletTotal;
}

void setStartingValues(Game& game) {
  game.state.score = 0.0f;
  game.state.levelCount = 0;
  game.state.hiScore = 20000.0f;
  game.state.lives = 2;
  game.player.mouthPhase = 1;
}

// Held arrows should repeat quickly. The keyboard wants a moment between the command and
// its parameter; the pause is the game's own counted one.
void setKeyRepeat(Machine& machine) {
  machine.writePort(ports::kKeyboard, ports::kSetTypematicCommand);
  for (std::int32_t count = 1; count <= kKeyboardCommandPause; ++count) {
  }
  machine.writePort(ports::kKeyboard, ports::kFastestTypematic);
}

Step<> startUp(Machine& machine, Game& game) {
  prepareMaze(game);
  machine.setScreenMode(ScreenMode::kGraphics);
  machine.clearScreen();
  co_await speedMenu(machine, game.state);
  // The title fades in to the mode's own palette, with the menu's pellet colour.
  savePalette(machine, game.palette);
  blackOutPalette(machine);
  co_await titleScreen(machine, game);
  setGamePalette(machine, game.palette);
  buildPlayerSprites(machine, game);
  buildGhostSprite(machine, game);
  setStartingValues(game);
  setKeyRepeat(machine);
}

// Every level starts on a fresh maze drawn in the dark; the map is never changed, so all
// pellets come back.
Step<> playLevel(Machine& machine, Game& game) {
  savePalette(machine, game.palette);
  blackOutPalette(machine);
  machine.screen().clearPixels();
  placeGhosts(machine, game);
  drawMaze(machine.screen(), game.maze);
  co_await play(machine, game);
}

}  // namespace

Step<> runGame(Machine& machine, Game& game) {
  co_await startUp(machine, game);
  while (game.state.lives >= 0) co_await playLevel(machine, game);
  co_await gameOver(machine, game);
}

}  // namespace crunchlet
