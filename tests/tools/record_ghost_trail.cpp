// Plays the ghost chaser into the ghosts until one has left a stray pixel of its colour behind
// (the bar the ghost-trail mend is for), and prints the key script of that game with a shot
// of the bar and an end at that read, for tests/data/replays/ghost-trail.keys.
#include <exception>
#include <iostream>

#include "game/run_game.h"
#include "machine/errors.h"
#include "support/bots/ghost_chaser.h"
#include "support/bots/stray_ghost_pixel.h"

namespace {

using namespace crunchlet;

class TrailWatch : public test_support::GhostChaser {
 public:
  explicit TrailWatch(Game& game) : GhostChaser(game, Aim::kLoseEveryLife), game_(game) {}

  void beforeKeyboardRead(long readNumber) override {
    if (game_.state.playFrames != framesSeen_) {
      framesSeen_ = game_.state.playFrames;
      const std::vector<Point> strays = test_support::strayGhostPixels(machine->screen(), game_);
      if (!strays.empty()) {
        writeDown(readNumber, "shot bar.png");
        writeDown(readNumber, "end");
        std::cerr << "a stray pixel at (" << strays[0].x << ", " << strays[0].y << ") before read "
                  << readNumber << ", play frame " << framesSeen_ << '\n';
        found = true;
        throw QuitRequested{};
      }
    }
    GhostChaser::beforeKeyboardRead(readNumber);
  }

  bool found = false;

 private:
  Game& game_;
  long framesSeen_ = 0;
};

int recordGhostTrail() {
  Game game;
  TrailWatch bot(game);
  Machine machine(bot);
  bot.machine = &machine;
  try {
    finishNow(runGame(machine, game));
  } catch (const QuitRequested&) {
  }
  if (!bot.found) {
    std::cerr << "record_ghost_trail: the chaser lost every life with no stray pixel\n";
    return 1;
  }
  std::cout << bot.keyScript();
  return 0;
}

}  // namespace

int main() {
  try {
    return recordGhostTrail();
  } catch (const std::exception& error) {
    std::cerr << "record_ghost_trail: " << error.what() << '\n';
    return 1;
  }
}
