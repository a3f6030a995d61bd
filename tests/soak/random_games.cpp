// Plays many whole games headless with seeded random keys, checking the game's rules after
// every play frame (see InvariantHost): each seed as the game always played, then with the
// ghost-trail mend, which must leave no stray pixel of the ghosts' colour. At random reads the
// running game is copied, played on, put back and played again, and must go on the same way
// both times (InvariantHost::checkRoundTrips). Exit status 1 at
// the first broken rule, naming the seed that broke it, so that the game can be played again.
// The last line counts the levels that had such pixels, and those whose pixels sealed pellets
// off for good, both ways.
//   random_games [GAMES [FIRST_SEED]]
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "machine/errors.h"
#include "support/bots/invariant_host.h"
#include "support/bots/random_game_keys.h"

namespace {

using crunchlet::Keystroke;

// A few levels' worth at most; then Esc ends the game.
constexpr long kMostReads = 6000;
// A round trip about this often, each played this many reads on.
constexpr unsigned kReadsBetweenCopies = 700;
constexpr int kReadsOnFromACopy = 200;

long numberOr(int argc, char** argv, int index, long fallback) {
  if (argc <= index) return fallback;
  const std::string_view text = argv[index];
  long value = fallback;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct StrayCount {
  long levels = 0;
  long withStrayPixels = 0;
  long sealed = 0;
};

// One game; the message of the rule it broke, if any.
std::optional<std::string> playGame(unsigned seed, crunchlet::Fixes fixes, StrayCount& count) {
  std::mt19937 random(seed);
  crunchlet::Game game;
  game.fixes = fixes;
  crunchlet::test_support::InvariantHost host(
      game,
      [&random](long) -> std::optional<Keystroke> {
        if (random() % 4 != 0) return std::nullopt;
        return crunchlet::test_support::kRandomGameKeys
            [random() % crunchlet::test_support::kRandomGameKeys.size()];
      },
      kMostReads);
  std::mt19937 copies(seed + 1);
  host.checkRoundTrips(
      {[&copies](long) { return copies() % kReadsBetweenCopies == 0; }, kReadsOnFromACopy});
  try {
    host.run();
  } catch (const crunchlet::test_support::BrokenInvariant& error) {
    return error.what();
  } catch (const crunchlet::MachineError& error) {
    return error.what();
  }
  count.levels += game.state.levelCount + 1;  // the last one was left unfinished
  count.withStrayPixels += host.levelsWithStrayPixels();
  count.sealed += host.levelsSealed();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const long games = numberOr(argc, argv, 1, 1000);
  const long firstSeed = numberOr(argc, argv, 2, 1);
  crunchlet::Fixes mended;
  mended.add(crunchlet::Fix::kGhostTrails);
  StrayCount asPlayed;
  StrayCount withMend;
  for (long seed = firstSeed; seed < firstSeed + games; ++seed) {
    for (const auto& [fixes, count] :
         {std::pair{crunchlet::Fixes{}, &asPlayed}, std::pair{mended, &withMend}}) {
      if (std::optional<std::string> broken =
              playGame(static_cast<unsigned>(seed), fixes, *count)) {
        std::fprintf(stderr, "random_games: seed %ld%s: %s\n", seed,
                     fixes.none() ? "" : " with the ghost-trail mend", broken->c_str());
        return 1;
      }
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "random_games: %ld games from seed %ld, each without and with the ghost-trail mend, "
      "peak memory %ld KB\n",
      games, firstSeed, usage.ru_maxrss);
  std::printf(
      "random_games: levels with stray ghost pixels: %ld of %ld without the mend, %ld of "
      "%ld with it; sealed by them: %ld without, %ld with\n",
      asPlayed.withStrayPixels, asPlayed.levels, withMend.withStrayPixels, withMend.levels,
      asPlayed.sealed, withMend.sealed);
  return 0;
}
