#include "host/run/windowed_game_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "host/picture/write_snapshot.h"
#include "platform/errors.h"
#include "state/delay.h"
#include "state/game.h"
#include "support/manual_time.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

// On a clock that moves only as the game's rests move it: every run sees the same looks.
class WindowedGameHostTest : public ::testing::Test {
 protected:
  // Looks at the clock for `span`, as a waiting game does.
  void keepWaiting(Nanos span) {
    for (Nanos until = clock.now() + span; clock.now() < until;) host.observeClock();
  }
  Screen& screen() { return host.machine().screen(); }

  const std::shared_ptr<test_support::ManualTime> time =
      std::make_shared<test_support::ManualTime>();
  std::atomic<int> wakes{0};
  LiveRun run{[this] { ++wakes; }, time};
  PictureExchange& exchange = run.exchange;
  RunClock& clock = run.clock;
  WindowedGameHost host{run};
  Picture taken;
};

constexpr Nanos kMs = 1'000'000;

TEST_F(WindowedGameHostTest, InsideAWaitHandsOverAChangedScreenOnlyWhenAsked) {
  host.machine().setScreenMode(ScreenMode::kGraphics);
  // The window wants a first picture from the start, at once.
  host.observeClock();
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(wakes, 1);

  screen().plot(3, 4, 9);
  keepWaiting(10 * kMs);
  EXPECT_FALSE(exchange.takeNewer(taken)) << "unasked";

  exchange.ask(clock.now());
  keepWaiting(10 * kMs);
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.pixels, screen().pixels());
  EXPECT_EQ(taken.palette, screen().palette());
  EXPECT_EQ(wakes, 2);

  exchange.ask(clock.now());
  keepWaiting(10 * kMs);
  EXPECT_FALSE(exchange.takeNewer(taken)) << "nothing changed";
  EXPECT_TRUE(exchange.asked(clock.now()));

  screen().writePaletteIndexForWrite(9);
  screen().writePaletteData(63);
  keepWaiting(10 * kMs);
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.palette[9].red, 63);
}

TEST_F(WindowedGameHostTest, APictureAskedForFromLaterIsHandedOverFromThen) {
  host.machine().setScreenMode(ScreenMode::kGraphics);
  host.observeClock();
  ASSERT_TRUE(exchange.takeNewer(taken));

  screen().plot(3, 4, 9);
  exchange.ask(clock.now() + 20 * kMs);
  keepWaiting(10 * kMs);
  EXPECT_FALSE(exchange.takeNewer(taken)) << "not yet wanted";
  keepWaiting(15 * kMs);
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.pixels, screen().pixels());
}

// Where the game has drawn a picture it hands it over unasked, so that the window's next
// present shows it whenever that falls.
TEST_F(WindowedGameHostTest, HandsOverTheScreenWhereTheGameHasDrawn) {
  const std::pair<const char*, std::function<void(Machine&)>> drawnThenWhat[] = {
      {"a keyboard read", [](Machine& machine) { finishNow(machine.pollKey()); }},
      {"the first look after a read",
       [](Machine& machine) {
         finishNow(machine.pollKey());
         machine.screen().plot(5, 6, 7);
         finishNow(machine.readTickByte());
       }},
      {"the first look after a tone",
       [](Machine& machine) {
         finishNow(machine.playTone(440, 1.0f));
         machine.screen().plot(5, 6, 7);
         finishNow(machine.readTickByte());
       }},
  };
  for (const auto& [what, then] : drawnThenWhat) {
    LiveRun handing([] {}, time);
    WindowedGameHost drawing(handing);
    Machine& machine = drawing.machine();
    machine.setScreenMode(ScreenMode::kGraphics);
    drawing.observeClock();
    ASSERT_TRUE(handing.exchange.takeNewer(taken)) << what;
    machine.screen().plot(3, 4, 9);
    then(machine);
    ASSERT_TRUE(handing.exchange.takeNewer(taken)) << what;
    EXPECT_EQ(taken.pixels, machine.screen().pixels()) << what;
  }
}

// The window takes the newest picture at its present, and after a new one looks again at the
// next by itself: only a picture after it found none newer wakes it.
TEST_F(WindowedGameHostTest, AWindowIsWokenOnlyOnceItFoundNoNewerPicture) {
  host.machine().setScreenMode(ScreenMode::kGraphics);
  auto drawAndRead = [&](int colour) {
    screen().plot(3, 4, colour);
    finishNow(host.machine().pollKey());
  };
  for (int colour = 1; colour <= 3; ++colour) drawAndRead(colour);
  EXPECT_EQ(wakes, 1);
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.pixels, screen().pixels());
  drawAndRead(4);
  EXPECT_EQ(wakes, 1) << "the window looks again at its next present";
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_FALSE(exchange.takeNewer(taken));
  drawAndRead(5);
  EXPECT_EQ(wakes, 2);
}

// The rules turn to a key in the frame after the read that took it: the first pictures of
// that frame answer it, and wake the window even where it would look by itself.
TEST_F(WindowedGameHostTest, TheFrameAfterAKeyIsReadAnswersIt) {
  Machine& machine = host.machine();
  machine.setScreenMode(ScreenMode::kGraphics);
  host.observeClock();
  ASSERT_TRUE(exchange.takeNewer(taken));
  auto frame = [&](int colour) {
    finishNow(machine.pollKey());
    screen().plot(3, 4, colour);
    finishNow(machine.readTickByte());
  };
  machine.keyboard().push(Keystroke::ofCharacter('x'));
  frame(1);
  EXPECT_FALSE(exchange.answerWaits()) << "the frame that reads the key";
  const int wakesBefore = wakes;
  frame(2);
  EXPECT_TRUE(exchange.answerWaits()) << "the frame after it";
  EXPECT_EQ(wakes, wakesBefore + 1);
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.pixels, screen().pixels());
  EXPECT_FALSE(exchange.answerWaits());
  frame(3);
  EXPECT_FALSE(exchange.answerWaits()) << "the frame after that";
}

// The delay loop's calibration on the real clock: whatever else the machine does, a tick
// holds one look for each of Delay's units.
TEST_F(WindowedGameHostTest, DelayCalibratesOneLookAUnit) {
  DelayCalibration calibration;
  finishNow(delay(host.machine(), calibration, 1));
  EXPECT_EQ(calibration.loopsPerTick, kDelayUnitsPerTick);
}

// Once calibrated, a delay's looks only count: they pass in one rest, as long as they would
// have lasted one by one, after the first has handed over what was drawn before it. A screen
// changed unseen is still handed over within the delay once the window asks for it.
TEST_F(WindowedGameHostTest, ACalibratedDelayRestsThroughItsLooksAndStillAnswersAsks) {
  Machine& machine = host.machine();
  machine.setScreenMode(ScreenMode::kGraphics);
  DelayCalibration calibration;
  finishNow(delay(machine, calibration, 1));
  ASSERT_TRUE(exchange.takeNewer(taken));

  screen().plot(3, 4, 9);
  finishNow(machine.pollKey());
  const Nanos started = clock.now();
  constexpr int kUnits = 30;
  finishNow(delay(machine, calibration, kUnits));
  EXPECT_EQ(clock.now() - started, LookPacer::span(kUnits)) << "as long as the looks one by one";
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.pixels, screen().pixels());

  screen().writePaletteIndexForWrite(9);
  screen().writePaletteData(63);
  exchange.ask(clock.now() + 5 * kMs);
  finishNow(delay(machine, calibration, kUnits));
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.palette[9].red, 63);
}

TEST_F(WindowedGameHostTest, APictureThatMustBeSeenWaitsUntilTheWindowShowsIt) {
  std::atomic<bool> stop{false};
  std::thread window([&] {
    Picture shown;
    while (!stop) {
      if (auto serial = exchange.takeNewer(shown)) exchange.shown(*serial);
      std::this_thread::yield();
    }
  });
  for (int level = 1; level <= 3; ++level) {
    screen().writePaletteIndexForWrite(1);
    screen().writePaletteData(level);
    host.awaitPresentedPicture();
  }
  stop = true;
  window.join();
  EXPECT_FALSE(exchange.takeNewer(taken)) << "each picture was shown before the next was made";
}

// The run's stop (the window closed) must end every kind of wait the game can be in.
TEST_F(WindowedGameHostTest, StoppingTheRunEndsEveryWait) {
  const std::pair<const char*, std::function<void(Machine&)>> waits[] = {
      {"a key", [](Machine& machine) { finishNow(machine.waitKeys(1)); }},
      {"a picture no window shows",
       [](Machine& machine) {
         machine.screen().plot(0, 0, 1);
         finishNow(machine.showPicture());
       }},
      {"the delay loop",
       [](Machine& machine) {
         DelayCalibration calibration;
         for (;;) finishNow(delay(machine, calibration, 1000));
       }},
      {"a calibrated delay resting through its looks",
       [](Machine& machine) {
         DelayCalibration calibration;
         finishNow(delay(machine, calibration, 1));
         finishNow(machine.pollKey());
         for (;;) finishNow(delay(machine, calibration, 1000));
       }},
      {"room in the tone queue",
       [](Machine& machine) {
         for (;;) finishNow(machine.playTone(440, 100.0f));
       }},
  };
  for (const auto& [what, wait] : waits) {
    LiveRun closing([] {}, time);
    WindowedGameHost waiting(closing);
    std::atomic<bool> left{false};
    std::thread game([&, &waitFor = wait] {
      try {
        waitFor(waiting.machine());
      } catch (const QuitRequested&) {
        left = true;
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    closing.stop.request_stop();
    game.join();
    EXPECT_TRUE(left) << what;
  }
}

TEST_F(WindowedGameHostTest, TheKeyboardCommandForTheFastestRepeatReachesTheWindow) {
  EXPECT_FALSE(host.wantsFastestRepeat());
  host.machine().writePort(0x60, 0xF3);
  host.machine().writePort(0x60, 0x00);
  EXPECT_TRUE(host.wantsFastestRepeat());
}

TEST_F(WindowedGameHostTest, PlaysAScriptAndRecordsTheKeysRead) {
  test_support::TemporaryDirectory directory;
  ScriptPlayer player(
      {{1, ScriptAction::kKey, Keystroke::ofCharacter('a'), ""}, {2, ScriptAction::kEnd, {}, ""}},
      writeSnapshot);
  ScriptRecorder recorder(directory.file("run.keys"), false);
  host.playScript(player, [] { ADD_FAILURE() << "a script that ends never runs out"; });
  host.recordInto(recorder);

  EXPECT_EQ(finishNow(host.machine().pollKey()), "a");
  EXPECT_THROW(finishNow(host.machine().pollKey()), QuitRequested);
  EXPECT_FALSE(host.scriptRanOut());
  std::ifstream file(recorder.writingPath());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(text.str().ends_with("\n1 key a\n")) << text.str();
}

// Once the script's last line is carried out the keys are the player's, from the same read:
// the window is told once.
TEST_F(WindowedGameHostTest, AScriptWithNoEndHandsTheGameOverAtItsLastLine) {
  ScriptPlayer player({{1, ScriptAction::kKey, Keystroke::ofCharacter('a'), ""},
                       {3, ScriptAction::kKey, Keystroke::ofCharacter('b'), ""}},
                      writeSnapshot);
  int told = 0;
  host.playScript(player, [&] { ++told; });
  EXPECT_EQ(finishNow(host.machine().pollKey()), "a");
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");
  EXPECT_FALSE(host.scriptRanOut());
  host.machine().keyboard().push(Keystroke::ofCharacter('c'));  // typed while it replays
  EXPECT_EQ(finishNow(host.machine().pollKey()), "c");
  EXPECT_TRUE(host.scriptRanOut());
  EXPECT_EQ(finishNow(host.machine().pollKey()), "b");
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");
  EXPECT_EQ(told, 1);
}

// A replay of a recording closed in the window must stop on the screen it was closed on: at
// the read the game was in when that read was still waiting, else at the read after the
// last one it made.
TEST_F(WindowedGameHostTest, TheEndOfAClosedRunIsTheReadItWasClosedIn) {
  host.machine().keyboard().push(Keystroke::ofCharacter(' '));
  EXPECT_EQ(finishNow(host.machine().pollKey()), " ");  // read 1 took its key
  run.stop.request_stop();
  EXPECT_THROW(host.observeClock(), QuitRequested);  // the play after it
  EXPECT_EQ(host.endReadNumber(), 2);
}

TEST_F(WindowedGameHostTest, TheEndOfARunClosedInAWaitingReadIsThatRead) {
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");  // read 1
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    run.stop.request_stop();
  });
  EXPECT_THROW(finishNow(host.machine().waitKeys(1)), QuitRequested);  // read 2 waits
  closer.join();
  EXPECT_EQ(host.endReadNumber(), 2);
}

}  // namespace
}  // namespace crunchlet
