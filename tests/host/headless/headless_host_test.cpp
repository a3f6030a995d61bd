/*
 * Drives the headless host directly with short scripts built in code, and checks its clock, the
 * keys it feeds and when it gives up. Each look at the clock moves it one fixed step, so times can
 * be compared exactly. Keyboard reads are numbered from 1 and pick the script lines; playing too
 * long with nothing given ends in ScriptExhausted. The later tests take many looks in one call and
 * compare the outcome with looks taken one by one.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include "host/picture/write_screenshot.h"
#include "machine/errors.h"
#include "state/delay.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

constexpr Nanos kOneSecond = 1'000'000'000;

ScriptLine keyLine(long read, char character) {
  return {read, ScriptAction::kKey, Keystroke::ofCharacter(static_cast<std::uint8_t>(character)),
          ""};
}

// Waits for a key that should never come and returns the message of giving up. If the wait does
// end, the text returned instead makes the comparison fail readably.
std::string messageOf(HeadlessHost& host) {
  try {
    finishNow(host.machine().waitKeys(1));
  } catch (const ScriptExhausted& error) {
    return error.what();
  }
  return "the wait ended";
}

TEST(HeadlessHost, TheClockMovesAFixedStepAtEveryLook) {
  HeadlessHost host({}, writeScreenshot, "run.keys");
  EXPECT_EQ(host.observeClock(), kHeadlessClockStep);
  EXPECT_EQ(host.observeClock(), 2 * kHeadlessClockStep);
}

TEST(HeadlessHost, FeedsTheScriptsKeysToTheMachinesReads) {
  HeadlessHost host({keyLine(1, 'x'), keyLine(2, 'y'), {3, ScriptAction::kEnd, {}, ""}},
                    writeScreenshot, "run.keys");
  EXPECT_EQ(finishNow(host.machine().pollKey()), "x");
  EXPECT_EQ(finishNow(host.machine().waitKeys(1)), "y");
  EXPECT_THROW(finishNow(host.machine().pollKey()), QuitRequested);
}

TEST(HeadlessHost, GivesUpOnAGameStillWaitingLongAfterTheLastLine) {
  HeadlessHost host({keyLine(1, 'x')}, writeScreenshot, "run.keys", 2 * kOneSecond);
  EXPECT_EQ(finishNow(host.machine().waitKeys(1)), "x");
  EXPECT_EQ(messageOf(host),
            "run.keys has no more script lines; the game was still waiting after 2 s of play; "
            "end the script with an `end` line");
}

TEST(HeadlessHost, GivesUpOnAReadThatNoLineCanReach) {
  // The wait is read 1 and blocks there, so the line for read 3 can never come up.
  HeadlessHost host({keyLine(3, 'x')}, writeScreenshot, "run.keys", 2 * kOneSecond);
  EXPECT_EQ(messageOf(host),
            "run.keys: the game played 2 s with no key or shot given, up to read 1, but the next "
            "script line is for read 3");
}

TEST(HeadlessHost, PatienceStartsAfreshAtEachReadTheScriptHasLinesFor) {
  HeadlessHost host({keyLine(1, 'x'), keyLine(2, 'y')}, writeScreenshot, "run.keys",
                    2 * kOneSecond);
  // Lets time go by with looks alone, without any read that could use up a script line.
  const auto play = [&host](Nanos time) {
    for (Nanos waited = 0; waited < time; waited += kHeadlessClockStep) host.observeClock();
  };
  // Each stretch of 1.5 s is within the patience of 2 s, but two together are 3 s. If a given key
  // did not start the count afresh, the second stretch would throw.
  play(3 * kOneSecond / 2);
  EXPECT_EQ(finishNow(host.machine().pollKey()), "x");
  play(3 * kOneSecond / 2);
  EXPECT_EQ(finishNow(host.machine().pollKey()), "y");
  play(3 * kOneSecond / 2);
  EXPECT_EQ(finishNow(host.machine().pollKey()), "");
}

// Polls (the title, the ready pause) are reads too, but give the game nothing: a line far
// ahead must not keep the run alive for as many reads.
TEST(HeadlessHost, PollsWithNothingGivenDoNotKeepTheRunGoing) {
  HeadlessHost host({keyLine(1, 'x'), {2'147'483'648, ScriptAction::kEnd, {}, ""}}, writeScreenshot,
                    "run.keys", 2 * kOneSecond);
  EXPECT_EQ(finishNow(host.machine().pollKey()), "x");
  Nanos played = 0;
  try {
    // Read 1 took the key, so read 200002 is the 200001st poll of this loop. The throw skips that
    // round's increment, leaving played at 200000 steps.
    for (;; played += kHeadlessClockStep) {
      finishNow(host.machine().pollKey());
      host.observeClock();
    }
  } catch (const ScriptExhausted& error) {
    EXPECT_EQ(error.what(),
              std::string("run.keys: the game played 2 s with no key or shot given, up to read "
                          "200002, but the next script line is for read 2147483648"));
  }
  EXPECT_LE(played, 2 * kOneSecond);
}

TEST(HeadlessHost, LooksTakenAtOnceEndWhereTheyWouldOneByOne) {
  HeadlessHost atOnce({}, writeScreenshot, "run.keys");
  HeadlessHost oneByOne({}, writeScreenshot, "run.keys");
  EXPECT_TRUE(atOnce.passUnusedLooks(1234));
  for (int i = 0; i < 1234; ++i) oneByOne.observeClock();
  EXPECT_EQ(atOnce.now(), oneByOne.now());

  // Every look that would read a time before the one given, and not the first at or after it.
  for (const Nanos time : {atOnce.now() + 1, atOnce.now() + 25'000, atOnce.now() + 30'000}) {
    // Subtracting 1 before dividing leaves out a look that would read exactly the given time: for
    // a time three steps ahead, (3 * step - 1) / step is 2 looks. The three times were fixed
    // before the loop while the clock moves on within it, so this starts from the current reading.
    const Nanos expected =
        atOnce.now() + (time - atOnce.now() - 1) / kHeadlessClockStep * kHeadlessClockStep;
    EXPECT_TRUE(atOnce.passLooksBefore(time));
    EXPECT_EQ(atOnce.now(), expected) << time;
    EXPECT_GE(atOnce.observeClock(), time);
  }
}

TEST(HeadlessHost, LooksTakenAtOnceGiveUpAtTheLookThatWouldHave) {
  // Runs takeLooks on a fresh host and returns the clock's reading and the message at giving up.
  // No read is made, so the line for read 5 stays out of reach.
  const auto givingUp = [](auto takeLooks) {
    HeadlessHost host({keyLine(5, 'x')}, writeScreenshot, "run.keys", kOneSecond);
    try {
      takeLooks(host);
    } catch (const ScriptExhausted& error) {
      return std::pair{host.now(), std::string(error.what())};
    }
    return std::pair{Nanos{-1}, std::string("never gave up")};
  };
  // The argument counts looks, not nanoseconds: a billion looks are far more than one second of
  // patience allows, so the call must stop partway.
  const auto atOnce = givingUp([](HeadlessHost& host) { host.passUnusedLooks(kOneSecond); });
  const auto oneByOne = givingUp([](HeadlessHost& host) {
    for (;;) host.observeClock();
  });
  EXPECT_EQ(atOnce, oneByOne);
  // A reading of exactly one second is still within patience; the next look is the one that gives
  // up.
  EXPECT_EQ(atOnce.first, kOneSecond + kHeadlessClockStep);
}

// The headless clock takes a calibrated wait's tick reads at once: it must end on the same
// reading as a clock of the same step that takes them one by one.
TEST(Delay, AWaitOnTheHeadlessClockEndsWhereLooksOneByOneDo) {
  for (const int n : {1, 5, 54, 1000}) {
    HeadlessHost headless({}, writeScreenshot, "run.keys");
    DelayCalibration atOnce;
    // Both clocks first make the same wait from a fresh calibration, and the wait of n then goes
    // on with that state. Unless they agree here, comparing the second wait would mean nothing.
    finishNow(delay(headless.machine(), atOnce, 20));
    test_support::TestMachine stepped;
    DelayCalibration oneByOne;
    finishNow(delay(stepped.machine, oneByOne, 20));
    ASSERT_EQ(headless.now(), stepped.host.now);

    finishNow(delay(headless.machine(), atOnce, n));
    finishNow(delay(stepped.machine, oneByOne, n));
    EXPECT_EQ(headless.now(), stepped.host.now) << n;
    EXPECT_EQ(atOnce.delayCount, oneByOne.delayCount) << n;
  }
}

}  // namespace
}  // namespace crunchlet
