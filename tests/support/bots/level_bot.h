// A bot that plays the real game by clearing mazes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "state/game.h"
#include "support/bots/playing_bot.h"

namespace crunchlet::test_support {

// Plays the real game from the speed menu on, as a player with the map in mind would: it
// answers the menu, the title and every ready pause with a key, presses A for spare lives,
// and steers through the maze by arrow keys towards the nearest pellet it has not yet seen
// eaten. When the ready pause of the level after `levelsToClear` cleared mazes comes, it
// keeps the screen and stops the run (QuitRequested). It counts the mazes itself, by their
// pellets coming back: the game's level count stops at 19. Every key and the closing shot are
// written down against their keyboard reads, so the same game can be replayed as a key script.
class LevelBot : public PlayingBot {
 public:
  LevelBot(Game& game, int levelsToClear, std::string shotFile);

  void beforeKeyboardRead(long readNumber) override;

  bool finished() const { return finished_; }
  const Screen& shot() const { return shot_; }

 private:
  enum class Phase { kSpeedMenu, kTitle, kReadyPause, kFrame };
  using Cell = std::pair<int, int>;  // column, row

  Phase phaseAt();
  void finish(long readNumber);
  void steer(long readNumber);
  std::optional<std::pair<int, int>> nextTurnCentre();
  Direction directionOutOf(Cell from);
  void noteFreshMaze();
  void noteEatenPellets();
  std::set<Cell> cellsUnderGhosts() const;

  Game& game_;
  int levelsToClear_;
  std::string shotFile_;
  std::set<Cell> eaten_;
  int mazesStarted_ = 0;
  int pelletsLeft_ = 0;
  int lastFrameCycle_ = 0;
  bool finished_ = false;
  Screen shot_;
  TestMachine lookahead_;
};

}  // namespace crunchlet::test_support
