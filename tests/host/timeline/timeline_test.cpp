// A game moved along its timeline: rewound, saved and loaded, and a replay sought back and on,
// shows at every read the picture that playing straight to it shows.
#include "host/timeline/timeline.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "support/hosts/loop_host.h"
#include "support/runs/pictures_at_reads.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::headlessPicturesAtReads;
using test_support::pictureOf;
using test_support::PicturesAtReads;
using test_support::TimelineGame;

constexpr Nanos kSecond = kNanosPerSecond;
const std::array<Keystroke, 4> kArrows = {
    Keystroke::ofExtended(scan::kUp), Keystroke::ofExtended(scan::kLeft),
    Keystroke::ofExtended(scan::kDown), Keystroke::ofExtended(scan::kRight)};

// What a player types before `read` on the timeline's `branch`: speed 4, on through the title and
// the ready pause, then steering at every read, a turn after a dozen or so, and the cheat's lives
// now and then so that the game goes on. A key waits at every snapshot for the read after it.
std::optional<Keystroke> keyFor(long read, int branch) {
  if (read == 1) return Keystroke::ofCharacter('4');
  if (read <= 3) return Keystroke::ofCharacter(' ');
  if (read % 997 == 0) return Keystroke::ofCharacter('A');
  return kArrows[static_cast<std::size_t>((read + branch * 5) / 13) % kArrows.size()];
}

std::vector<ScheduledTone> tonesOf(Machine& machine) {
  return machine.tones().tonesBetween(0, std::numeric_limits<Nanos>::max());
}

KeyScriptFile parsed(const std::string& text) {
  std::istringstream lines(text);
  return parseKeyScriptFile(lines, "saved.keys");
}

// Rewound three times, and loaded from a save made on the way: the recording holds the timeline
// as finally played, replays headless to the pictures shown at every read after the last move,
// says at its head how it was made, and the save loaded stands where it was saved.
TEST(Timeline, AGamePlayedWithRewindsAndALoadReplaysAsFinallyPlayed) {
  const test_support::TemporaryDirectory directory;
  ScriptRecorder recorder(directory.file("run.keys"), false);
  TimelineGame game;
  game.timeline->keepIn(recorder);
  PicturesAtReads shown;
  std::map<long, std::vector<ScheduledTone>> firstTones;
  std::string save;
  std::uint64_t savedPicture = 0;
  int branch = 0;
  long lastLanding = 0;
  struct Move {
    long read;
    Nanos back;  // 0: the save is loaded
  };
  const std::array<Move, 4> moves = {
      {{1500, 5 * kSecond}, {2200, 20 * kSecond}, {2600, 0}, {3000, 3 * kSecond}}};
  while (game.read() < 3600) {
    ASSERT_FALSE(game.run->ended());
    const long read = game.read();
    shown[read] = pictureOf(game.host.machine.screen());
    if (branch == 0) firstTones[read] = tonesOf(game.host.machine);
    if (read == 900 && branch == 0) {
      save = game.timeline->savedGame(read);
      savedPicture = shown[read];
    }
    if (branch < static_cast<int>(moves.size()) && read == moves[branch].read) {
      const Move& move = moves[branch];
      const std::optional<Timeline::Landing> landing =
          move.back == 0 ? game.timeline->load(parsed(save))
                         : game.timeline->back(game.host.now - move.back, false);
      ASSERT_TRUE(landing);
      EXPECT_LT(landing->read, read);
      if (move.back == 0) {
        EXPECT_EQ(landing->read, 900);
        EXPECT_EQ(pictureOf(game.host.machine.screen()), savedPicture) << "stands where saved";
      } else if (branch == 0) {
        EXPECT_EQ(tonesOf(game.host.machine), firstTones[landing->read])
            << "the tones go on from the read landed on";
      }
      game.land(*landing);
      lastLanding = landing->read;
      ++branch;
      continue;
    }
    if (const std::optional<Keystroke> key = keyFor(read, branch)) game.type(*key);
    game.playToNextRead();
  }
  const long end = game.read();
  shown[end] = pictureOf(game.host.machine.screen());
  recorder.recordEnd(end);
  recorder.finish();

  const KeyScriptFile recording = loadKeyScriptFile(directory.file("run.keys"));
  EXPECT_EQ(recording.counts, (TimelineCounts{1, 1})) << "the rewinds before the load were undone";
  EXPECT_EQ(game.timeline->counts(), (TimelineCounts{1, 1}));
  const PicturesAtReads replayed = headlessPicturesAtReads(recording.lines);
  ASSERT_EQ(replayed.rbegin()->first, end);
  for (long read = lastLanding; read <= end; ++read) {
    ASSERT_EQ(replayed.at(read), shown.at(read)) << "read " << read;
  }
  EXPECT_EQ(parsed(game.timeline->savedGame(end)).lines, recording.lines);
}

// A replay followed through its timeline: wherever a move back or on lands, the picture is the
// one the headless replay shows at that read, and the replay plays on from it as it did.
TEST(Timeline, AReplaySoughtBackAndOnLandsOnThePicturesOfPlayingStraight) {
  const KeyScript script = loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys");
  const PicturesAtReads straight = headlessPicturesAtReads(script);
  TimelineGame game(fixesOf(script));
  game.timeline->follow(script);
  ScriptPlayer player(script, [](const Pixels&, const Palette&, const std::string&) {});
  const long end = game.timeline->scriptEnd();
  // Up to the replay's last read at most: after it the player's keys would play on.
  const auto playOn = [&](long reads) {
    for (long stop = std::min(game.read() + reads, end); game.read() < stop;) {
      ASSERT_EQ(pictureOf(game.host.machine.screen()), straight.at(game.read()))
          << "read " << game.read();
      player.beforeRead(game.read(), game.host.machine);
      game.playToNextRead();
    }
  };
  const auto landOn = [&](const Timeline::Landing& landing) {
    EXPECT_FALSE(landing.waitsForKey);
    EXPECT_EQ(pictureOf(game.host.machine.screen()), straight.at(landing.read))
        << "read " << landing.read;
    game.land(landing);
    player.goBackTo(landing.scriptLines);
  };
  ASSERT_NO_FATAL_FAILURE(playOn(3000));
  struct Seek {
    Nanos by;  // from the game's time, back when below 0
    bool orStart;
  };
  const Seek seeks[] = {{10 * kSecond, false},  {-30 * kSecond, false},  {-1, false},
                        {700 * kSecond, false}, {-1000 * kSecond, true}, {17, false},
                        {45 * kSecond, false},  {-10 * kSecond, false}};
  for (const Seek& seek : seeks) {
    const Nanos to = game.host.now + seek.by;
    if (seek.by < 0) {
      const std::optional<Timeline::Landing> landing = game.timeline->back(to, seek.orStart);
      ASSERT_TRUE(landing);
      ASSERT_NO_FATAL_FAILURE(landOn(*landing));
      if (seek.orStart) {
        EXPECT_EQ(landing->read, 1) << "to the start";
        EXPECT_FALSE(game.host.machine.fastestKeyRepeat()) << "before the game asked for it";
      }
    } else {
      const Timeline::Landing landing =
          game.timeline->on(game.host.now, player.linesDone(), {.atTime = to});
      EXPECT_LE(landing.read, end);
      ASSERT_NO_FATAL_FAILURE(landOn(landing));
    }
    ASSERT_NO_FATAL_FAILURE(playOn(200));
  }
  // Each read of the replay landed on by a step of one read at a time, as the window's key does.
  for (int steps = 0; steps < 100; ++steps) {
    const long next = game.read() + 1;
    const Timeline::Landing landing =
        game.timeline->on(game.host.now, player.linesDone(), {.beforeRead = next});
    EXPECT_EQ(landing.read, next);
    ASSERT_NO_FATAL_FAILURE(landOn(landing));
  }
  EXPECT_TRUE(game.host.machine.fastestKeyRepeat());
  EXPECT_EQ(game.timeline->counts().rewinds, 4) << "each move back";
}

// A script whose read waits for a key it never gives (the speed menu's, here) is played on to
// that read and no further: the game is handed back inside it, waiting.
TEST(Timeline, PlayedOnIntoAKeyWaitNoLineEndsTheGameStandsInIt) {
  const KeyScript script = {{5, ScriptAction::kKey, Keystroke::ofCharacter('4'), ""}};
  TimelineGame game;
  game.timeline->follow(script);
  const Timeline::Landing landing = game.timeline->on(game.host.now, 0, {});
  EXPECT_TRUE(landing.waitsForKey);
  EXPECT_EQ(landing.read, 1);
  EXPECT_EQ(game.host.machine.keyboardReads(), 1);
  EXPECT_TRUE(game.host.machine.waiting());
}

// Over half an hour of play the rewind buffer grows to its stated bound and no further, and
// reaches over a minute back.
TEST(Timeline, TheRewindBufferStaysWithinItsBoundOverAThirtyMinuteGame) {
  TimelineGame game;
  while (game.host.now < 30 * 60 * kSecond) {
    ASSERT_FALSE(game.run->ended());
    if (const std::optional<Keystroke> key = keyFor(game.read(), 0)) game.type(*key);
    game.playToNextRead();
    ASSERT_LE(game.timeline->buffer().bytes(), RewindBuffer::kMostBytes);
  }
  EXPECT_EQ(game.timeline->buffer().bytes(), RewindBuffer::kMostBytes);
  const Nanos reach = game.host.now - game.timeline->earliest(false).value_or(game.host.now);
  EXPECT_GE(reach, 60 * kSecond);
  const std::optional<Timeline::Landing> landing =
      game.timeline->back(game.host.now - 60 * kSecond, false);
  ASSERT_TRUE(landing);
  EXPECT_LE(landing->time, game.host.now - 60 * kSecond + kSecond);
}

}  // namespace
}  // namespace crunchlet
