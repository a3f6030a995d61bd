// What the bots that play the real game share: their keys written down as a key script.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "machine/keystroke.h"
#include "state/game.h"
#include "support/hosts/test_host.h"

namespace crunchlet::test_support {

// The shortest frame delay: the quickest test.
inline constexpr std::uint8_t kFastestSpeed = '6';
inline constexpr std::array<Direction, 4> kMoveDirections = {kUp, kDown, kLeft, kRight};

// The arrow key that steers the player in that direction.
Keystroke arrowKey(Direction dir);

// A test host that plays: every key it presses and every line it adds is written down
// against its keyboard read, so that the same game can be replayed as a key script.
class PlayingBot : public TestHost {
 public:
  // The key script of the run so far, opened by a comment naming the player.
  std::string keyScript() const;

 protected:
  explicit PlayingBot(std::string playedBy) : playedBy_(std::move(playedBy)) {}

  // Gives the key to the game now and writes it down for this read.
  void press(long readNumber, Keystroke key);
  // Writes down another action ("shot FILE", "end") for this read.
  void writeDown(long readNumber, const std::string& action);

 private:
  std::string playedBy_;
  std::vector<std::string> scriptLines_;
};

}  // namespace crunchlet::test_support
