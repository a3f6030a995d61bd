#include "support/bots/whole_game_bot.h"

#include <sstream>

#include "machine/errors.h"

namespace crunchlet::test_support {
namespace {

// The key lines of a bot's script: its pictures and its early end belong to its own run.
void appendKeyLines(const std::string& script, std::ostringstream& out) {
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" key ") != std::string::npos && !line.starts_with("#")) out << line << '\n';
  }
}

}  // namespace

WholeGameBot::WholeGameBot(Game& game, std::uint8_t speedKey)
    : PlayingBot("the whole-game bot"),
      game_(game),
      speedKey_(speedKey),
      catchBoth_(game, GhostChaser::Aim::kCatchBothGhosts),
      clearMaze_(game, 1, "unused.png"),
      chaseToTheEnd_(game, GhostChaser::Aim::kLoseEveryLife) {}

void WholeGameBot::attach(Machine& played) {
  for (TestHost* host :
       {static_cast<TestHost*>(this), static_cast<TestHost*>(&catchBoth_),
        static_cast<TestHost*>(&clearMaze_), static_cast<TestHost*>(&chaseToTheEnd_)}) {
    host->machine = &played;
  }
}

// The chaser and the level bot stop their own runs where their part is done; here that only
// hands the same read on to the next part.
void WholeGameBot::beforeKeyboardRead(long readNumber) {
  if (phase_ == Phase::kSpeedMenu) {
    if (game_.state.speedDelay == 0) return press(readNumber, Keystroke::ofCharacter(speedKey_));
    phase_ = Phase::kTitle;
  }
  if (phase_ == Phase::kTitle) {
    if (game_.player.mouthPhase == 0) return press(readNumber, Keystroke::ofCharacter(key::kSpace));
    phase_ = Phase::kClearMaze;
  }
  for (;;) {
    try {
      bot().beforeKeyboardRead(readNumber);
      return;
    } catch (const QuitRequested&) {
      phase_ = phase_ == Phase::kClearMaze ? Phase::kCatchBoth : Phase::kLoseEveryLife;
    }
  }
}

TestHost& WholeGameBot::bot() {
  if (phase_ == Phase::kCatchBoth) return catchBoth_;
  if (phase_ == Phase::kClearMaze) return clearMaze_;
  return chaseToTheEnd_;
}

std::string WholeGameBot::wholeGameScript() const {
  std::ostringstream script;
  appendKeyLines(keyScript(), script);
  appendKeyLines(clearMaze_.keyScript(), script);
  appendKeyLines(catchBoth_.keyScript(), script);
  appendKeyLines(chaseToTheEnd_.keyScript(), script);
  return script.str();
}

}  // namespace crunchlet::test_support
