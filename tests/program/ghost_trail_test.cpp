// The game whose ghost leaves a bar (tests/data/replays/ghost-trail.keys), played as the game
// always played and with the ghost-trail mend: the mend keeps every picture the same until a
// ghost comes close enough to the player's drawing to be cut into, and leaves no bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "host/capture/run_capture.h"
#include "host/headless/headless_host.h"
#include "host/run/run_game_on.h"
#include "host/script/key_script.h"
#include "palette/colours.h"
#include "support/bots/stray_ghost_pixel.h"
#include "support/readers/file_contents.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/runs/script_with_shots.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr long kBarRead = 118;
constexpr Point kBarTop{122, 32};
constexpr int kBarLength = 3;

// A ghost's image that the player's next drawing may overlap: the player moves a pixel at
// most before it draws, the ghosts only after.
bool playerMayDrawOverAGhost(const Game& game) {
  return std::any_of(game.ghosts.begin(), game.ghosts.end(), [&game](const Ghost& ghost) {
    return ghost.onScreen && std::abs(ghost.x - game.player.x) <= 2 * kSpriteHalf + 1 &&
           std::abs(ghost.y - game.player.y) <= 2 * kSpriteHalf + 1;
  });
}

// The screen and palette at every keyboard read, and the first read before whose frame the
// player may draw over a ghost.
class PictureAtEveryRead : public RunCapture {
 public:
  explicit PictureAtEveryRead(const Game& game) : game_(game) {}

  Nanos clockReached(const Machine&, Nanos) override { return kNever; }
  Nanos beforeKeyboardRead(const Machine& machine, long readNumber, Nanos) override {
    pictures.push_back({machine.screen().pixels(), machine.screen().palette()});
    if (firstCloseRead == 0 && game_.state.playFrames > 0 && playerMayDrawOverAGhost(game_)) {
      firstCloseRead = readNumber;
    }
    return kNever;
  }
  void finish(const Machine&, Nanos) override {}

  struct Picture {
    Pixels pixels;
    Palette palette;
    bool operator==(const Picture&) const = default;
  };
  std::vector<Picture> pictures;  // [0] at read 1
  long firstCloseRead = 0;

 private:
  const Game& game_;
};

struct Played {
  std::unique_ptr<Game> game = std::make_unique<Game>();
  std::unique_ptr<PictureAtEveryRead> pictures = std::make_unique<PictureAtEveryRead>(*game);
  std::vector<Point> strays;
};

// The recorded keys with the fix lines given; the pictures are taken here, not by its shot.
Played play(const std::vector<ScriptLine>& fixLines) {
  KeyScript script = loadKeyScript(CRUNCHLET_TEST_DATA "/replays/ghost-trail.keys");
  script.insert(script.begin(), fixLines.begin(), fixLines.end());
  Played played;
  played.game->fixes = fixesOf(script);
  HeadlessHost host(
      std::move(script), [](const Pixels&, const Palette&, const std::string&) {},
      "ghost-trail.keys");
  host.addCapture(*played.pictures);
  EXPECT_EQ(runGameOn(host.machine(), *played.game), 0);
  EXPECT_EQ(host.machine().keyboardReads(), kBarRead) << "the recording ends at the bar";
  played.strays = test_support::strayGhostPixels(host.machine().screen(), *played.game);
  return played;
}

TEST(GhostTrail, TheMendLeavesNoBarAndChangesNoPictureBeforeAGhostComesClose) {
  const Played asPlayed = play({});
  const Played mended = play({{0, ScriptAction::kFix, {}, "", Fix::kGhostTrails}});

  ASSERT_EQ(asPlayed.strays.size(), static_cast<std::size_t>(kBarLength));
  for (int i = 0; i < kBarLength; ++i) {
    EXPECT_EQ(asPlayed.strays[i].x, kBarTop.x);
    EXPECT_EQ(asPlayed.strays[i].y, kBarTop.y + i);
  }
  EXPECT_TRUE(mended.strays.empty());

  const long close = asPlayed.pictures->firstCloseRead;
  ASSERT_GT(close, 0);
  ASSERT_EQ(asPlayed.pictures->pictures.size(), static_cast<std::size_t>(kBarRead));
  ASSERT_EQ(mended.pictures->pictures.size(), static_cast<std::size_t>(kBarRead));
  for (long read = 1; read <= close; ++read) {
    EXPECT_TRUE(asPlayed.pictures->pictures[read - 1] == mended.pictures->pictures[read - 1])
        << "read " << read << ", before the player came close to a ghost at read " << close;
  }
  EXPECT_FALSE(asPlayed.pictures->pictures.back() == mended.pictures->pictures.back());
}

TEST(GhostTrail, TheProgramPlaysAScriptsFixAndReportsIt) {
  const test_support::TemporaryDirectory directory;
  std::ofstream(directory.file("mended.keys"))
      << "0 fix ghost-trails\n"
      << test_support::contentsOf(CRUNCHLET_TEST_DATA "/replays/ghost-trail.keys");
  const test_support::ProgramRun run = test_support::runProgram(
      {"--headless", "--script", "mended.keys", "--report"}, directory.path().string());
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_TRUE(run.standardOutput.ends_with("\nfixes ghost-trails\n")) << run.standardOutput;
  const auto at = static_cast<std::size_t>(kBarTop.y * kScreenWidth + kBarTop.x);
  EXPECT_EQ(test_support::readPng(directory.file("bar.png")).pixels[at], colour::kFloor);
  EXPECT_EQ(test_support::readPng(CRUNCHLET_TEST_DATA "/replays/ghost-trail/bar.png").pixels[at],
            colour::kGhostBody);
}

}  // namespace
}  // namespace crunchlet
