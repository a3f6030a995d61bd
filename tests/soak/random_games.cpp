// Plays many whole games headless with seeded random keys, checking the game's rules after
// every play frame (see InvariantHost). Exit status 1 at the first broken rule, naming the
// seed that broke it, so that the game can be played again.
//   random_games [GAMES [FIRST_SEED]]
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

#include "platform/errors.h"
#include "support/invariant_host.h"
#include "support/random_game_keys.h"

namespace {

using crunchlet::Keystroke;

// A few levels' worth at most; then Esc ends the game.
constexpr long kMostReads = 6000;

long numberOr(int argc, char** argv, int index, long fallback) {
  if (argc <= index) return fallback;
  const std::string_view text = argv[index];
  long value = fallback;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// One game; the message of the rule it broke, if any.
std::optional<std::string> playGame(unsigned seed) {
  std::mt19937 random(seed);
  crunchlet::Game game;
  crunchlet::test_support::InvariantHost host(
      game,
      [&random](long) -> std::optional<Keystroke> {
        if (random() % 4 != 0) return std::nullopt;
        return crunchlet::test_support::kRandomGameKeys
            [random() % crunchlet::test_support::kRandomGameKeys.size()];
      },
      kMostReads);
  try {
    host.run();
  } catch (const crunchlet::test_support::BrokenInvariant& error) {
    return error.what();
  } catch (const crunchlet::MachineError& error) {
    return error.what();
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const long games = numberOr(argc, argv, 1, 1000);
  const long firstSeed = numberOr(argc, argv, 2, 1);
  for (long seed = firstSeed; seed < firstSeed + games; ++seed) {
    if (std::optional<std::string> broken = playGame(static_cast<unsigned>(seed))) {
      std::fprintf(stderr, "random_games: seed %ld: %s\n", seed, broken->c_str());
      return 1;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("random_games: %ld games from seed %ld, peak memory %ld KB\n", games, firstSeed,
              usage.ru_maxrss);
  return 0;
}
