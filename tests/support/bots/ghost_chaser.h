// A bot that plays the real game by running at the ghosts.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "state/game.h"
#include "support/bots/playing_bot.h"

namespace crunchlet::test_support {

// Plays the real game from the speed menu on by running at the ghosts. It answers the menu,
// the title and every ready pause with a key, and steers by arrow keys along the shortest way
// through the map to what it is after. Every key and shot is written down against its
// keyboard read, so that the same game can be replayed as a key script.
class GhostChaser : public PlayingBot {
 public:
  enum class Aim {
    // Into the ghosts until the lives are gone; a shot at the ready pause after each lost
    // life ("lost-1.png", "lost-2.png") and one of the credits ("credits.png"), which the
    // chaser then leaves with a key.
    kLoseEveryLife,
    // To a power pellet, then after the ghosts until both are caught in the same power
    // period; a shot then ("caught-both.png") and the run stops (QuitRequested).
    kCatchBothGhosts,
  };

  GhostChaser(Game& game, Aim aim);

  void beforeKeyboardRead(long readNumber) override;

  bool finished() const { return finished_; }
  const std::map<std::string, Screen>& shots() const { return shots_; }

 private:
  using Cell = std::pair<int, int>;  // column, row

  void takeShot(long readNumber, const std::string& file);
  void leaveCredits(long readNumber);
  void playFrame(long readNumber);
  void countCatches(long readNumber);
  void steer(long readNumber);
  std::vector<Cell> goals() const;
  Direction wayOut(Cell from, const std::vector<Cell>& goals) const;
  std::pair<int, int> positionAfterThisFrame() const;

  Game& game_;
  Aim aim_;
  std::map<std::string, Screen> shots_;
  bool finished_ = false;
  int lastFrameCycle_ = 0;
  int livesSeen_ = 0;
  int livesLost_ = 0;
  bool penToggleSeen_ = false;
  int catchesThisPeriod_ = 0;
};

}  // namespace crunchlet::test_support
