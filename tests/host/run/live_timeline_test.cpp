// A game played in the window's host on a test's clock, driven as the window's loop drives it:
// rewound while the rewind is held, saved and loaded, and its recording replayed headless.
#include "host/run/live_timeline.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "support/hosts/window_timeline_game.h"
#include "support/runs/pictures_at_reads.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::PicturesAtReads;

constexpr Nanos kSecond = kNanosPerSecond;
// The window's refresh while it rewinds: the loop passes once a picture.
constexpr Nanos kRefresh = kSecond / 60;

const std::array<Keystroke, 4> kArrows = {
    Keystroke::ofExtended(scan::kUp), Keystroke::ofExtended(scan::kLeft),
    Keystroke::ofExtended(scan::kDown), Keystroke::ofExtended(scan::kRight)};

// What the player types before each read after `moves` moves: speed 4, through the title and
// the ready pause, then an arrow at every read, a turn after a dozen or so.
std::function<Keystroke(long)> keysAfter(int moves) {
  return [moves](long read) {
    if (read == 1) return Keystroke::ofCharacter('4');
    if (read <= 3) return Keystroke::ofCharacter(' ');
    return kArrows[static_cast<std::size_t>((read + moves * 5) / 13) % kArrows.size()];
  };
}

class LiveTimelineTest : public ::testing::Test {
 protected:
  void playTo(long until, int moves) { game.playTo(until, keysAfter(moves)); }
  long read() { return game.read(); }
  std::uint64_t picture() { return game.picture(); }

  const test_support::TemporaryDirectory directory;
  test_support::WindowTimelineGame game{directory.path() / "run.keys"};
  test_support::ManualTime& time = *game.time;
  RunClock& clock = game.clock;
  WindowedGameHost& host = game.host;
  LiveTimeline& live = *game.live;
  PicturesAtReads& shown = game.shown;
};

// Held for three seconds, the rewind shows a read further back at every refresh, as fast as the
// game went on, with the clock and the sound standing still and the keys lost; let go, the
// game goes on from there with the clock set back. Saved and loaded later, it stands where it
// was saved; the recording replays headless to the pictures of every read after the last move.
TEST_F(LiveTimelineTest, AGameRewoundWhileTheKeyIsHeldAndLoadedReplaysAsFinallyPlayed) {
  ASSERT_NO_FATAL_FAILURE(playTo(900, 0));
  const std::string save = live.savedGame();
  const std::uint64_t savedPicture = picture();
  ASSERT_NO_FATAL_FAILURE(playTo(1500, 0));

  const Nanos before = host.gameTime();
  live.scrub(LiveTimeline::kBack, time.now());
  EXPECT_TRUE(clock.paused()) << "the sound stands still with it";
  EXPECT_FALSE(game.pause.letsKeyThrough());
  game.present();
  long previous = read();
  for (int refresh = 0; refresh < 180; ++refresh) {
    time.sleepUntil(time.now() + kRefresh);
    live.scrubOn(time.now());
    EXPECT_LT(read(), previous) << "refresh " << refresh;
    previous = read();
    game.present();
    EXPECT_TRUE(game.taken ==
                (Picture{host.machine().screen().pixels(), host.machine().screen().palette()}))
        << "the window shows the read rewound to, refresh " << refresh;
  }
  live.stopScrub();
  EXPECT_FALSE(clock.paused());
  EXPECT_NEAR(static_cast<double>(before - clock.now()), 3.0 * kSecond, 0.05 * kSecond);
  EXPECT_EQ(host.gameTime(), clock.now());
  const long rewoundTo = read();
  EXPECT_EQ(picture(), shown.at(rewoundTo)) << "the picture that read showed";
  ASSERT_NO_FATAL_FAILURE(playTo(2600, 1));

  std::istringstream text(save);
  live.load(parseKeyScriptFile(text, "crunchlet-0001.keys"));
  EXPECT_EQ(read(), 900);
  EXPECT_EQ(picture(), savedPicture);
  ASSERT_NO_FATAL_FAILURE(playTo(1400, 2));
  ASSERT_TRUE(live.seekBy(-4 * kSecond));
  const long lastMove = read();
  ASSERT_NO_FATAL_FAILURE(playTo(2000, 3));
  shown[read()] = picture();
  host.recordEndHere();
  game.recorder.finish();

  const KeyScriptFile recording = loadKeyScriptFile(directory.file("run.keys"));
  EXPECT_EQ(recording.counts, (TimelineCounts{1, 1}));
  const PicturesAtReads replayed = test_support::headlessPicturesAtReads(recording.lines);
  ASSERT_EQ(replayed.rbegin()->first, read());
  for (long at = lastMove; at <= read(); ++at) {
    ASSERT_EQ(replayed.at(at), shown.at(at)) << "read " << at;
  }
}

// Back as far as the rewind buffer reaches and no further: the rewind then stands still.
TEST_F(LiveTimelineTest, ARewindStopsAtTheFurthestSnapshot) {
  ASSERT_NO_FATAL_FAILURE(playTo(300, 0));
  live.scrub(LiveTimeline::kBack, time.now());
  for (int refresh = 0; refresh < 600 && !live.rewoundAsFarAsItGoes(); ++refresh) {
    time.sleepUntil(time.now() + kRefresh);
    live.scrubOn(time.now());
  }
  EXPECT_TRUE(live.rewoundAsFarAsItGoes());
  EXPECT_EQ(read(), 1) << "a game this short goes back to its start";
  live.stopScrub();
  EXPECT_FALSE(host.machine().fastestKeyRepeat()) << "the speed menu's repeat is back";
  ASSERT_NO_FATAL_FAILURE(playTo(50, 1));
}

// In a replay a seek to a read lands on the picture the replay played headless shows there,
// whether it lies on from where the game stands or back, and goes no further than its end; a
// step and a seek by time land on the pictures of playing there too.
TEST(LiveTimelineSeek, ASeekToAReadLandsOnThePictureOfPlayingUpToIt) {
  const test_support::TemporaryDirectory directory;
  const KeyScript script = loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys");
  const PicturesAtReads played = test_support::headlessPicturesAtReads(script);
  test_support::WindowTimelineGame game(directory.path() / "run.keys", script);
  while (game.read() < 100) game.toNextRead();
  ASSERT_TRUE(game.live->step());
  EXPECT_EQ(game.picture(), played.at(game.read())) << "a step to read " << game.read();
  ASSERT_TRUE(game.live->seekBy(20 * kSecond));
  EXPECT_EQ(game.picture(), played.at(game.read())) << "20 s on, at read " << game.read();
  for (const long to : {3000L, 1200L, 1201L, 40L}) {
    ASSERT_TRUE(game.live->seekTo(to));
    EXPECT_EQ(game.read(), to);
    EXPECT_EQ(game.picture(), played.at(to)) << "read " << to;
  }
  ASSERT_TRUE(game.live->seekTo(99'999));
  EXPECT_EQ(game.read(), 8433) << "at the replay's last read";
}

}  // namespace
}  // namespace crunchlet
