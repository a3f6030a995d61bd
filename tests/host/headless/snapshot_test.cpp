// A running game copied at every keyboard read of the reference replays, played on, put back
// and played again: the game must go on from the copy exactly as it went on the first time.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "support/case_name.h"
#include "support/runs/reference_replays.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;

// How far the game is played on from each copy.
constexpr int kReadsOn = 500;

// What can be seen of the run at one keyboard read: its number, the keys the game has, the
// palette, the score and where everyone stands.
struct AtRead {
  long readNumber;
  std::size_t keysWaiting;
  Palette palette;
  float score;
  int lives;
  int playerX, playerY, ghost1X, ghost1Y, ghost2X, ghost2Y;
  Nanos clock;
  friend bool operator==(const AtRead&, const AtRead&) = default;
};

// The reads played from a copy, and the whole picture and every tone where they stopped.
struct PlayedOn {
  std::vector<AtRead> reads;
  Pixels pixels;
  std::vector<ScheduledTone> tones;
};

class SnapshotRun {
 public:
  explicit SnapshotRun(const fs::path& script)
      : host_(
            loadKeyScript(script.string()),
            [](const Pixels&, const Palette&, const std::string&) {}, script.string()) {
    game_->fixes = fixesOf(loadKeyScript(script.string()));
    host_.handBackAt(Wait::kKeyboardRead);
    run_.emplace(host_.machine(), *game_);
  }

  bool ended() const { return run_->ended(); }
  // On to the next keyboard read, or the end.
  void resume() { run_->resume(); }

  void take() {
    run_->take(*snapshot_);
    place_ = host_.place();
  }
  void restore() {
    run_->restore(*snapshot_);
    host_.returnTo(place_);
  }

  PlayedOn playOn() {
    PlayedOn played;
    for (int i = 0; i < kReadsOn && !ended(); ++i) {
      resume();
      played.reads.push_back(atRead());
    }
    played.pixels = host_.machine().screen().pixels();
    played.tones = host_.machine().tones().tonesBetween(0, std::numeric_limits<Nanos>::max());
    return played;
  }

 private:
  AtRead atRead() {
    Machine& machine = host_.machine();
    const Game& game = *game_;
    return {machine.keyboardReads(), machine.keyboard().size(), machine.screen().palette(),
            game.state.score,        game.state.lives,          game.player.x,
            game.player.y,           game.ghosts[0].x,          game.ghosts[0].y,
            game.ghosts[1].x,        game.ghosts[1].y,          host_.now()};
  }

  HeadlessHost host_;
  std::unique_ptr<Game> game_ = std::make_unique<Game>();
  std::optional<GameRun> run_;
  std::unique_ptr<Snapshot> snapshot_ = std::make_unique<Snapshot>();
  HeadlessHost::Place place_{};
};

class SnapshotReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(SnapshotReplay, GoesOnFromEveryReadExactlyAsItWentOn) {
  SnapshotRun run(fs::path(CRUNCHLET_TEST_DATA) / "replays" / (GetParam() + ".keys"));
  int copies = 0;
  while (!run.ended()) {
    run.take();
    const PlayedOn first = run.playOn();
    run.restore();
    const PlayedOn again = run.playOn();
    ASSERT_EQ(again.reads.size(), first.reads.size()) << "from copy " << copies;
    for (std::size_t i = 0; i < first.reads.size(); ++i) {
      ASSERT_TRUE(again.reads[i] == first.reads[i])
          << "from copy " << copies << ", read " << first.reads[i].readNumber;
    }
    ASSERT_TRUE(again.pixels == first.pixels) << "from copy " << copies;
    ASSERT_TRUE(again.tones == first.tones) << "from copy " << copies;
    run.restore();
    run.resume();
    ++copies;
  }
  EXPECT_GT(copies, 100);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SnapshotReplay,
                         ::testing::ValuesIn(test_support::referenceReplays()),
                         [](const auto& script) { return test_support::caseName(script.param); });

}  // namespace
}  // namespace crunchlet
