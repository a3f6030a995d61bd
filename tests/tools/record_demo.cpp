// Plays one whole game with the test bots at speed 4 and prints its key script, for demos/.
#include <exception>
#include <iostream>

#include "game/run_game.h"
#include "support/bots/whole_game_bot.h"

namespace {

int recordDemo() {
  using namespace crunchlet;
  Game game;
  test_support::WholeGameBot bot(game, '4');
  Machine machine(bot);
  bot.attach(machine);
  finishNow(runGame(machine, game));
  if (!bot.finished()) {
    std::cerr << "record_demo: the game ended before the bots had played it through\n";
    return 1;
  }
  std::cout << bot.wholeGameScript();
  std::cerr << "score " << game.state.score << ", levels " << game.state.levelCount << ", reads "
            << machine.keyboardReads() << ", game time " << static_cast<double>(bot.now) / 1e9
            << " s\n";
  return 0;
}

}  // namespace

int main() {
  try {
    return recordDemo();
  } catch (const std::exception& error) {
    std::cerr << "record_demo: " << error.what() << '\n';
    return 1;
  }
}
