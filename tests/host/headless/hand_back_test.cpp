// A game that hands control back at every wait, resumed by its host's loop each time, plays as
// one whose host answers every wait at once: the same shots of every reference replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/game_run.h"
#include "host/headless/headless_host.h"
#include "host/run/run_game_on.h"
#include "host/script/key_script.h"
#include "support/case_name.h"
#include "support/runs/reference_replays.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;

// What one play leaves to compare. Shots are kept in memory by file name, so a later shot of the
// same name replaces the earlier one. Only handBacks is expected to differ between the two ways of
// playing.
struct Played {
  std::map<std::string, std::pair<Pixels, Palette>> shots;
  long reads = 0;
  Nanos clock = 0;
  long handBacks = 0;
  int status = -1;
};

Played play(const std::string& name, bool handBackEverywhere) {
  const std::string path = (fs::path(CRUNCHLET_TEST_DATA) / "replays" / (name + ".keys")).string();
  Played played;
  const KeyScript script = loadKeyScript(path);
  HeadlessHost host(
      script,
      [&played](const Pixels& pixels, const Palette& palette, const std::string& file) {
        played.shots[file] = {pixels, palette};
      },
      path);
  if (handBackEverywhere) {
    for (const Wait wait :
         {Wait::kClockLook, Wait::kKeystroke, Wait::kPresentedPicture, Wait::kKeyboardRead}) {
      host.handBackAt(wait);
    }
  }
  // The game is declared before the run that refers to it, so it outlives it. Its fixes must be
  // set first, because with no wait handed back the whole game is over by the time the loop below
  // first asks.
  const auto game = std::make_unique<Game>();
  game->fixes = fixesOf(script);
  GameRun run(host.machine(), *game);
  while (!run.ended()) {
    run.resume();
    ++played.handBacks;
  }
  played.status = exitStatusOf(run);
  played.reads = host.machine().keyboardReads();
  played.clock = host.now();
  return played;
}

class HandBack : public ::testing::TestWithParam<std::string> {};

TEST_P(HandBack, AGameResumedAtEveryWaitTakesTheSameShots) {
  const Played atOnce = play(GetParam(), false);
  const Played resumed = play(GetParam(), true);
  EXPECT_EQ(atOnce.handBacks, 0);
  // Each keyboard read hands back, and the other kinds of wait add to that, so there are more
  // hand-backs than reads.
  EXPECT_GT(resumed.handBacks, resumed.reads);
  EXPECT_EQ(resumed.status, atOnce.status);
  EXPECT_EQ(resumed.reads, atOnce.reads);
  EXPECT_EQ(resumed.clock, atOnce.clock);
  // Two empty maps would compare equal and prove nothing.
  ASSERT_FALSE(atOnce.shots.empty());
  // A plain == inside EXPECT_TRUE keeps a failure from printing every pixel.
  EXPECT_TRUE(resumed.shots == atOnce.shots);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HandBack, ::testing::ValuesIn(test_support::referenceReplays()),
                         [](const auto& script) { return test_support::caseName(script.param); });

}  // namespace
}  // namespace crunchlet
