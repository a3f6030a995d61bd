#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace crunchlet {
namespace {

constexpr Nanos kOneSecond = 1'000'000'000;

ScriptLine keyLine(long read, char character) {
  return {read, ScriptAction::kKey, Keystroke::ofCharacter(static_cast<std::uint8_t>(character)),
          ""};
}

std::string messageOf(HeadlessHost& host) {
  try {
    host.machine().waitKeys(1);
  } catch (const ScriptExhausted& error) {
    return error.what();
  }
  return "the wait ended";
}

TEST(HeadlessHost, TheClockMovesAFixedStepAtEveryLook) {
  HeadlessHost host({}, "run.keys");
  EXPECT_EQ(host.observeClock(), kHeadlessClockStep);
  EXPECT_EQ(host.observeClock(), 2 * kHeadlessClockStep);
}

TEST(HeadlessHost, FeedsTheScriptsKeysToTheMachinesReads) {
  HeadlessHost host({keyLine(1, 'x'), keyLine(2, 'y'), {3, ScriptAction::kEnd, {}, ""}},
                    "run.keys");
  EXPECT_EQ(host.machine().pollKey(), "x");
  EXPECT_EQ(host.machine().waitKeys(1), "y");
  EXPECT_THROW(host.machine().pollKey(), QuitRequested);
}

TEST(HeadlessHost, GivesUpOnAGameStillWaitingLongAfterTheLastLine) {
  HeadlessHost host({keyLine(1, 'x')}, "run.keys", 2 * kOneSecond);
  EXPECT_EQ(host.machine().waitKeys(1), "x");
  EXPECT_EQ(messageOf(host),
            "run.keys has no more script lines; the game was still waiting after 2 s of play; "
            "end the script with an `end` line");
}

TEST(HeadlessHost, GivesUpOnAReadThatNoLineCanReach) {
  HeadlessHost host({keyLine(3, 'x')}, "run.keys", 2 * kOneSecond);
  EXPECT_EQ(messageOf(host),
            "run.keys: the game waited 2 s for a key at read 1, but the next script line is for "
            "read 3");
}

TEST(HeadlessHost, PatienceStartsAfreshAtEachReadTheScriptHasLinesFor) {
  HeadlessHost host({keyLine(1, 'x'), keyLine(2, 'y')}, "run.keys", 2 * kOneSecond);
  const auto play = [&host](Nanos time) {
    for (Nanos waited = 0; waited < time; waited += kHeadlessClockStep) host.observeClock();
  };
  play(3 * kOneSecond / 2);
  EXPECT_EQ(host.machine().pollKey(), "x");
  play(3 * kOneSecond / 2);
  EXPECT_EQ(host.machine().pollKey(), "y");
  play(3 * kOneSecond / 2);
  EXPECT_EQ(host.machine().pollKey(), "");
}

}  // namespace
}  // namespace crunchlet
