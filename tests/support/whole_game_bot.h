#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"
#include "state/game.h"
#include "support/ghost_chaser.h"
#include "support/level_bot.h"
#include "support/test_host.h"

namespace crunchlet::test_support {

// Plays one whole game at the speed a player would pick, handing the keyboard to the bots in
// turn: the ghost chaser until both ghosts are caught in one power period, the level bot until
// that maze is cleared (it takes the 39 spare lives on the way), then the chaser again into
// the ghosts until every life is lost, and the credits are left with a key. The keys make a key
// script with no pictures in it.
class WholeGameBot : public TestHost {
 public:
  WholeGameBot(Game& game, std::uint8_t speedKey);
  // The machine this bot is the host of; its keys go there.
  void attach(Machine& machine);

  void beforeKeyboardRead(long readNumber) override;

  // The keys of the whole game, one script line each, in read order.
  std::string keyScript() const;
  bool finished() const { return chaseToTheEnd_.finished(); }

 private:
  enum class Phase { kSpeedMenu, kTitle, kCatchBoth, kClearMaze, kLoseEveryLife };

  void press(long readNumber, Keystroke key);
  TestHost& bot();

  Game& game_;
  std::uint8_t speedKey_;
  Phase phase_ = Phase::kSpeedMenu;
  std::vector<std::string> ownLines_;
  GhostChaser catchBoth_;
  LevelBot clearMaze_;
  GhostChaser chaseToTheEnd_;
};

}  // namespace crunchlet::test_support
