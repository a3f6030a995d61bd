// The window's timeline keys on a game in the window's host: saves written and loaded, a
// replay stepped, sought and fast-forwarded, and what the window is told of each.
#include "host/run/timeline_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/hosts/window_timeline_game.h"
#include "support/readers/file_contents.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using Told = TimelineKeys::Told;

// The key depends only on the read's number, so playing to the same read always gives the same
// game. From read 4 the arrow changes every 20 reads through integer division: reads 4 to 19 give
// 0 and go left, 20 to 39 give 1 and go up, 40 to 59 go left again.
Keystroke playing(long read) {
  if (read == 1) return Keystroke::ofCharacter('4');
  if (read <= 3) return Keystroke::ofCharacter(' ');
  return Keystroke::ofExtended(read / 20 % 2 == 0 ? scan::kLeft : scan::kUp);
}

// Saves at read 200, plays on to 300 so that the game has really moved, then loads and expects
// both the read and the picture of 200 again.
TEST(TimelineKeys, ASaveIsWrittenBesideTheScreenshotsAndLoadedBack) {
  const test_support::TemporaryDirectory directory;
  test_support::WindowTimelineGame game(directory.path() / "run.keys");
  // Nothing here makes the saves folder, so the first quick save has to.
  TimelineKeys keys(*game.live, directory.path() / "saves");
  ASSERT_NO_FATAL_FAILURE(game.playTo(200, playing));
  // Taken before the save, as the picture the load must bring back.
  const std::uint64_t saved = game.picture();
  const std::optional<Told> save = keys.press(WindowAction::kQuickSave, 0);
  ASSERT_TRUE(save);
  const std::filesystem::path file = directory.path() / "saves" / "crunchlet-0001.keys";
  EXPECT_EQ(save->notice, "saved crunchlet-0001.keys");
  EXPECT_EQ(save->logged, "save " + file.string());
  EXPECT_FALSE(save->failed);
  // The save closes with an end at the read the game stood at.
  EXPECT_TRUE(test_support::contentsOf(file).ends_with("\n200 end\n"));

  ASSERT_NO_FATAL_FAILURE(game.playTo(300, playing));
  const std::optional<Told> load = keys.press(WindowAction::kQuickLoad, 0);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->notice, "loaded crunchlet-0001.keys");
  EXPECT_EQ(load->logged, "load " + file.string());
  EXPECT_EQ(game.read(), 200);
  EXPECT_EQ(game.picture(), saved);
  EXPECT_EQ(game.timeline->counts(), (TimelineCounts{0, 1}));
}

// What cannot be done is said, and the game goes on as it was.
TEST(TimelineKeys, WhatCannotBeDoneIsSaid) {
  const test_support::TemporaryDirectory directory;
  test_support::WindowTimelineGame game(directory.path() / "run.keys");
  // A plain file stands where a parent folder is needed, so no folder can be made beneath it.
  std::ofstream(directory.path() / "in-the-way") << "a file";
  ASSERT_NO_FATAL_FAILURE(game.playTo(50, playing));
  const std::filesystem::path saves = directory.path() / "saves";
  // The folder exists but is empty, so the quick load fails for want of a save and not of a
  // folder.
  std::filesystem::create_directory(saves);
  struct Case {
    std::filesystem::path folder;
    std::string notice;  // its start
    WindowAction action;
    // Told apart from a refusal: a load or save that went wrong is a failure, while a key that
    // only a replay answers is not.
    bool failed;
  };
  const Case cases[] = {
      {saves, "no save to load in " + saves.string(), WindowAction::kQuickLoad, true},
      {directory.path() / "in-the-way" / "saves", "no save: cannot make the folder",
       WindowAction::kQuickSave, true},
      {saves, "only a replay goes on ahead", WindowAction::kStep, false},
      {saves, "only a replay goes on ahead", WindowAction::kSeekOn, false},
      {saves, "only a replay goes on ahead", WindowAction::kFastForward, false},
  };
  // Each case has its own folder and keys but shares the one game, which must still stand at read
  // 50 after every press.
  for (const Case& test : cases) {
    TimelineKeys keys(*game.live, test.folder);
    const std::optional<Told> told = keys.press(test.action, 0);
    ASSERT_TRUE(told) << test.notice;
    EXPECT_TRUE(told->notice.starts_with(test.notice)) << told->notice;
    EXPECT_EQ(told->failed, test.failed) << test.notice;
    EXPECT_EQ(game.read(), 50) << test.notice;
  }
  std::ofstream(saves / "crunchlet-0001.keys") << "1 key 4\n1 kee 5\n";
  const std::optional<Told> malformed =
      TimelineKeys(*game.live, saves).press(WindowAction::kQuickLoad, 0);
  ASSERT_TRUE(malformed);
  EXPECT_EQ(malformed->notice, "no load: " + (saves / "crunchlet-0001.keys").string() +
                                   ":2: unknown action 'kee' (key, shot, end or fix)");
  EXPECT_TRUE(malformed->failed);
  EXPECT_EQ(game.read(), 50);
}

// A replay's keys say where it stands after each move; a fast-forward goes four, then sixteen
// times as fast, and ends at the replay's end, where it plays on.
TEST(TimelineKeys, AReplaysKeysSayWhereItStands) {
  const test_support::TemporaryDirectory directory;
  KeyScript script = loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys");
  test_support::WindowTimelineGame game(directory.path() / "run.keys", script);
  TimelineKeys keys(*game.live, directory.path());
  // The player types nothing here; the keys come from the replay's script.
  ASSERT_NO_FATAL_FAILURE(game.playTo(100, [](long) { return Keystroke{}; }));
  // Reads the game's place when called, so it must be called after the move it is compared with.
  const auto at = [&] { return "read " + std::to_string(game.read()) + " of 8433"; };
  const auto told = [&](WindowAction action) { return keys.press(action, 0).value().notice; };
  EXPECT_EQ(keys.place(), at());
  // Kept in a variable before the comparison, because the order in which a call's arguments are
  // evaluated is not fixed: at() could otherwise run before the key moves the game.
  std::string notice = told(WindowAction::kStep);
  EXPECT_EQ(notice, at());
  EXPECT_EQ(game.read(), 101);
  notice = told(WindowAction::kSeekOn);
  EXPECT_EQ(notice, at());
  EXPECT_GT(game.read(), 101 + 400);
  notice = told(WindowAction::kSeekBack);
  EXPECT_EQ(notice, at());
  // A bound and not an exact read: from beyond 501 the seek must come back to about where the last
  // one began.
  EXPECT_LE(game.read(), 110);

  notice = told(WindowAction::kFastForward);
  EXPECT_EQ(notice, "fast-forward 4x, " + at());
  notice = told(WindowAction::kFastForward);
  EXPECT_EQ(notice, "fast-forward 16x, " + at());
  EXPECT_TRUE(keys.scrubbing());
  // The loop has no limit of its own and ends when the fast-forward stops itself. Time starts at
  // the 0 given to the presses and moves a sixtieth of a second a pass; the last notice is kept,
  // which no longer names a speed.
  for (Nanos now = 0; keys.scrubbing();) {
    now += kNanosPerSecond / 60;
    notice = keys.scrubOn(now).notice;
  }
  EXPECT_EQ(game.read(), 8433) << "at the replay's last read";
  EXPECT_EQ(notice, at());
  EXPECT_FALSE(game.clock.paused());
}

// Before a scrub the keys held are let go; before a step in a replay that plays, the game
// pauses; before anything else, and a step in a game played, the loop does nothing.
TEST(TimelineKeys, AScrubLetsTheKeysGoAndAStepInAPlayingReplayPausesFirst) {
  const test_support::TemporaryDirectory directory;
  test_support::WindowTimelineGame played(directory.path() / "played.keys");
  test_support::WindowTimelineGame replay(directory.path() / "replay.keys",
                                          loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys"));
  const TimelineKeys playedKeys(*played.live, directory.path());
  const TimelineKeys replayKeys(*replay.live, directory.path());
  struct Case {
    // A reference, so both sets of keys must outlive the table.
    const TimelineKeys& keys;
    WindowAction action;
    // Whether the loop is paused is given to before(); the two fields after it are the answers
    // expected.
    bool paused;
    bool letKeysGo;
    bool pause;
  };
  const Case cases[] = {
      {playedKeys, WindowAction::kRewind, false, true, false},
      {replayKeys, WindowAction::kFastForward, false, true, false},
      {replayKeys, WindowAction::kStep, false, false, true},
      {replayKeys, WindowAction::kStep, true, false, false},
      {playedKeys, WindowAction::kStep, false, false, false},
      {replayKeys, WindowAction::kSeekOn, false, false, false},
      {playedKeys, WindowAction::kQuickSave, false, false, false},
  };
  for (const Case& c : cases) {
    // Only asks what must come first and presses nothing, so the cases do not affect one another.
    const TimelineKeys::Before first = c.keys.before(c.action, c.paused);
    EXPECT_EQ(first.letKeysGo, c.letKeysGo) << static_cast<int>(c.action);
    EXPECT_EQ(first.pause, c.pause) << static_cast<int>(c.action) << " paused " << c.paused;
  }
}

}  // namespace
}  // namespace crunchlet
