#include "game/run_game.h"

#include "game/speed_menu.h"

namespace crunchlet {

void runGame(Machine& machine, Game& game) {
  machine.setScreenMode(ScreenMode::kGraphics);
  machine.clearScreen();
  speedMenu(machine, game.state);
  machine.setScreenMode(ScreenMode::kText);
}

}  // namespace crunchlet
