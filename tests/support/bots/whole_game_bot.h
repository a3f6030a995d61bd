// A bot that plays one whole game, from the speed menu to the credits.
#pragma once

#include <string>
#include <vector>

#include "machine/machine.h"
#include "state/game.h"
#include "support/bots/ghost_chaser.h"
#include "support/bots/level_bot.h"
#include "support/bots/playing_bot.h"

namespace crunchlet::test_support {

// Plays one whole game at the speed a player would pick, handing the keyboard to the bots in
// turn: the level bot until the first maze is cleared (it takes the 39 spare lives on the
// way), the ghost chaser on the next until both ghosts are caught in one power period, then
// the chaser again into the ghosts until every life is lost, and the credits are left with a
// key. The keys make a key script with no pictures in it.
class WholeGameBot : public PlayingBot {
 public:
  WholeGameBot(Game& game, std::uint8_t speedKey);
  // The machine this bot is the host of; its keys go there.
  void attach(Machine& machine);

  void beforeKeyboardRead(long readNumber) override;

  // The keys of the whole game, one script line each, in read order.
  std::string wholeGameScript() const;
  bool finished() const { return chaseToTheEnd_.finished(); }

 private:
  enum class Phase { kSpeedMenu, kTitle, kCatchBoth, kClearMaze, kLoseEveryLife };

  TestHost& bot();

  Game& game_;
  std::uint8_t speedKey_;
  Phase phase_ = Phase::kSpeedMenu;
  GhostChaser catchBoth_;
  LevelBot clearMaze_;
  GhostChaser chaseToTheEnd_;
};

}  // namespace crunchlet::test_support
