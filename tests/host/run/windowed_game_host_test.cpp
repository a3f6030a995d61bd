#include "host/run/windowed_game_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/picture/write_screenshot.h"
#include "host/run/rest_through.h"
#include "machine/errors.h"
#include "state/delay.h"
#include "state/game.h"
#include "support/hosts/manual_time.h"
#include "support/readers/file_contents.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr Nanos kMs = 1'000'000;

// The waits of the game as steps of their own, as the rules take them.
Step<> lookAtTheClock(Machine& machine) {
  co_await machine.readTickByte();
}
Step<> showPicture(Machine& machine) {
  co_await machine.showPicture();
}
Step<> lookAfterARead(Machine& machine) {
  co_await machine.pollKey();
  machine.screen().plot(5, 6, 7);
  co_await machine.readTickByte();
}
Step<> lookAfterATone(Machine& machine) {
  co_await machine.playTone(440, 1.0f);
  machine.screen().plot(5, 6, 7);
  co_await machine.readTickByte();
}
Step<> waitsForAKey(Machine& machine, DelayCalibration& /*calibration*/) {
  co_await machine.waitKeys(1);
}
Step<> waitsForAPictureShown(Machine& machine, DelayCalibration& /*calibration*/) {
  machine.screen().plot(0, 0, 1);
  co_await machine.showPicture();
}
Step<> delaysForEver(Machine& machine, DelayCalibration& calibration) {
  for (;;) co_await delay(machine, calibration, 1000);
}
Step<> delaysCalibratedForEver(Machine& machine, DelayCalibration& calibration) {
  co_await delay(machine, calibration, 1);
  co_await machine.pollKey();
  for (;;) co_await delay(machine, calibration, 1000);
}
Step<> tonesForEver(Machine& machine, DelayCalibration& /*calibration*/) {
  for (;;) co_await machine.playTone(440, 100.0f);
}

// The window's host on a clock that moves only as the loop's rests move it: every run sees the
// same looks.
class WindowedGameHostTest : public ::testing::Test {
 protected:
  // One pass of the window's loop: it rests as long as the game asks, and goes on with the
  // game if it may.
  void pass(WindowedGameHost& waiting) {
    if (!waiting.mayGoOn()) clock.restUntil(clock.now() + waiting.restLeft());
    if (waiting.mayGoOn()) waiting.machine().resumeGame();
  }
  // Drives `step` to its end as the window's loop would.
  template <typename T>
  T drive(Step<T> step) {
    return restThrough(host, clock, std::move(step));
  }
  template <typename T>
  T drive(WindowedGameHost& waiting, Step<T> step) {
    return restThrough(waiting, clock, std::move(step));
  }
  // Looks at the clock for `span`, as a waiting game does.
  void keepWaiting(Nanos span) {
    for (Nanos until = clock.now() + span; clock.now() < until;) {
      drive(lookAtTheClock(host.machine()));
    }
  }
  Screen& screen() { return host.machine().screen(); }

  const std::shared_ptr<test_support::ManualTime> time =
      std::make_shared<test_support::ManualTime>();
  int wakes = 0;
  LiveRun run{[this] { ++wakes; }, time};
  PictureExchange& exchange = run.exchange;
  RunClock& clock = run.clock;
  WindowedGameHost host{run};
  Picture taken;
};

TEST_F(WindowedGameHostTest, InsideAWaitHandsOverAChangedScreenOnlyWhenAsked) {
  host.machine().setScreenMode(ScreenMode::kGraphics);
  // The window wants a first picture from the start, at once.
  drive(lookAtTheClock(host.machine()));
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
  drive(lookAtTheClock(host.machine()));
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
  const std::pair<const char*, std::function<Step<>(Machine&)>> drawnThenWhat[] = {
      {"a keyboard read",
       [](Machine& machine) {
         finishNow(machine.pollKey());
         return Step<>::ready();
       }},
      {"the first look after a read", lookAfterARead},
      {"the first look after a tone", lookAfterATone},
  };
  for (const auto& [what, then] : drawnThenWhat) {
    LiveRun handing([] {}, time);
    WindowedGameHost drawing(handing);
    Machine& machine = drawing.machine();
    machine.setScreenMode(ScreenMode::kGraphics);
    drive(drawing, lookAtTheClock(machine));
    ASSERT_TRUE(handing.exchange.takeNewer(taken)) << what;
    machine.screen().plot(3, 4, 9);
    drive(drawing, then(machine));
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
  drive(lookAtTheClock(machine));
  ASSERT_TRUE(exchange.takeNewer(taken));
  auto frame = [&](int colour) {
    finishNow(machine.pollKey());
    screen().plot(3, 4, colour);
    drive(lookAtTheClock(machine));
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
  drive(delay(host.machine(), calibration, 1));
  EXPECT_EQ(calibration.loopsPerTick, kDelayUnitsPerTick);
}

// Once calibrated, a delay lasts its looks one by one on the grid, its last looks running
// ahead of the clock by less than the shortest rest; a screen changed unseen is still handed
// over within it once the window asks for it.
TEST_F(WindowedGameHostTest, ACalibratedDelayKeepsToItsLooksAndStillAnswersAsks) {
  Machine& machine = host.machine();
  machine.setScreenMode(ScreenMode::kGraphics);
  DelayCalibration calibration;
  drive(delay(machine, calibration, 1));
  ASSERT_TRUE(exchange.takeNewer(taken));

  finishNow(machine.pollKey());
  const Nanos started = clock.now();
  constexpr int kUnits = 30;
  drive(delay(machine, calibration, kUnits));
  EXPECT_LE(clock.now() - started, LookPacer::span(kUnits));
  EXPECT_GT(clock.now() - started, LookPacer::span(kUnits) - 2 * kMs);

  screen().writePaletteIndexForWrite(9);
  screen().writePaletteData(63);
  exchange.ask(clock.now() + 5 * kMs);
  drive(delay(machine, calibration, kUnits));
  ASSERT_TRUE(exchange.takeNewer(taken));
  EXPECT_EQ(taken.palette[9].red, 63);
}

// A fade's pass hands the thread back until the window has shown it, however long that takes.
TEST_F(WindowedGameHostTest, APictureThatMustBeSeenWaitsUntilTheWindowShowsIt) {
  for (int level = 1; level <= 3; ++level) {
    screen().writePaletteIndexForWrite(1);
    screen().writePaletteData(level);
    Step<> shown = showPicture(host.machine());
    for (int unshownPass = 0; unshownPass < 3; ++unshownPass) {
      ASSERT_FALSE(shown.done()) << level;
      pass(host);
    }
    restThrough(host, clock, std::move(shown), [&] {
      if (auto serial = exchange.takeNewer(taken)) exchange.shown(*serial);
    });
    EXPECT_EQ(taken.palette[1].red, level);
  }
  EXPECT_FALSE(exchange.takeNewer(taken)) << "each picture was shown before the next was made";
}

// A wait for a key rests long while the window has the screen, but goes on as soon as a key
// is typed into the machine.
TEST_F(WindowedGameHostTest, AKeyTypedEndsTheWaitForOneAtOnce) {
  Step<std::string> read = host.machine().waitKeys(1);
  pass(host);
  ASSERT_FALSE(read.done());
  EXPECT_FALSE(host.mayGoOn());
  host.machine().keyboard().push(Keystroke::ofCharacter('k'));
  EXPECT_TRUE(host.mayGoOn());
  host.machine().resumeGame();
  ASSERT_TRUE(read.done());
  EXPECT_EQ(read.await_resume(), "k");
}

// A paused game goes on with none of its waits until the pause ends.
TEST_F(WindowedGameHostTest, APausedGameStandsStillInItsLooks) {
  drive(lookAtTheClock(host.machine()));
  clock.pause();
  Step<> look = lookAtTheClock(host.machine());
  for (int pausedPass = 0; pausedPass < 3; ++pausedPass) {
    pass(host);
    ASSERT_FALSE(look.done());
  }
  clock.resume();
  drive(std::move(look));
}

// The window's closing stops the host, which must end every kind of wait the game can be in.
TEST_F(WindowedGameHostTest, StoppingTheRunEndsEveryWait) {
  const std::pair<const char*, std::function<Step<>(Machine&, DelayCalibration&)>> waits[] = {
      {"a key", waitsForAKey},
      {"a picture no window shows", waitsForAPictureShown},
      {"the delay loop", delaysForEver},
      {"a calibrated delay", delaysCalibratedForEver},
      {"room in the tone queue", tonesForEver},
  };
  for (const auto& [what, wait] : waits) {
    LiveRun closing([] {}, time);
    WindowedGameHost waiting(closing);
    DelayCalibration calibration;
    Step<> waited = wait(waiting.machine(), calibration);
    for (const Nanos closedAt = clock.now() + 20 * kMs; clock.now() < closedAt;) {
      ASSERT_FALSE(waited.done()) << what;
      pass(waiting);
    }
    waiting.stop();
    EXPECT_THROW(drive(waiting, std::move(waited)), QuitRequested) << what;
  }
}

TEST_F(WindowedGameHostTest, TheKeyboardCommandForTheFastestRepeatReachesTheWindow) {
  EXPECT_FALSE(host.wantsFastestRepeat());
  host.machine().writePort(0x60, 0xF3);
  host.machine().writePort(0x60, 0x00);
  EXPECT_TRUE(host.wantsFastestRepeat());
}

TEST_F(WindowedGameHostTest, PlaysAScript) {
  ScriptPlayer player(
      {{1, ScriptAction::kKey, Keystroke::ofCharacter('a'), ""}, {2, ScriptAction::kEnd, {}, ""}},
      writeScreenshot);
  host.playScript(player);

  EXPECT_EQ(finishNow(host.machine().pollKey()), "a");
  EXPECT_THROW(finishNow(host.machine().pollKey()), QuitRequested);
  EXPECT_FALSE(host.scriptRanOut());
}

// Once the script's last line is carried out the keys are the player's, from the same read.
TEST_F(WindowedGameHostTest, AScriptWithNoEndHandsTheGameOverAtItsLastLine) {
  ScriptPlayer player({{1, ScriptAction::kKey, Keystroke::ofCharacter('a'), ""},
                       {3, ScriptAction::kKey, Keystroke::ofCharacter('b'), ""}},
                      writeScreenshot);
  host.playScript(player);
  EXPECT_EQ(finishNow(host.machine().pollKey()), "a");
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");
  EXPECT_FALSE(host.scriptRanOut());
  host.machine().keyboard().push(Keystroke::ofCharacter('c'));  // typed while it replays
  EXPECT_EQ(finishNow(host.machine().pollKey()), "c");
  EXPECT_TRUE(host.scriptRanOut());
  EXPECT_EQ(finishNow(host.machine().pollKey()), "b");
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");
}

// A replay of a recording closed in the window must stop on the screen it was closed on: at
// the read the game was in when that read was still waiting, else at the read after the
// last one it made.
TEST_F(WindowedGameHostTest, TheEndOfAClosedRunIsTheReadItWasClosedIn) {
  host.machine().keyboard().push(Keystroke::ofCharacter(' '));
  EXPECT_EQ(finishNow(host.machine().pollKey()), " ");  // read 1 took its key
  host.stop();
  EXPECT_THROW(drive(lookAtTheClock(host.machine())), QuitRequested);  // the play after it
  EXPECT_EQ(host.endReadNumber(), 2);
}

TEST_F(WindowedGameHostTest, TheEndOfARunClosedInAWaitingReadIsThatRead) {
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");   // read 1
  Step<std::string> read = host.machine().waitKeys(1);  // read 2 waits
  pass(host);
  ASSERT_FALSE(read.done());
  host.stop();
  EXPECT_THROW(drive(std::move(read)), QuitRequested);
  EXPECT_EQ(host.endReadNumber(), 2);
}

}  // namespace
}  // namespace crunchlet
