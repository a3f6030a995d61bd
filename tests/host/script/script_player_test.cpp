/*
 * Checks how a script drives the machine: before a read the player is told that read's number and
 * carries out the lines bearing it, queuing keys, writing screenshots or ending the run. The tests
 * build a player from a few lines, call beforeRead with rising numbers, and then look at the
 * keyboard queue, the picture files or the exception thrown. The function that writes screenshots
 * is handed to the player when it is made.
 */
#include "host/script/script_player.h"

#include <gtest/gtest.h>

#include "host/picture/write_screenshot.h"
#include "machine/errors.h"
#include "support/hosts/test_host.h"
#include "support/readers/png_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::TemporaryDirectory;
using test_support::TestMachine;

ScriptLine keyLine(long read, char character) {
  return {read, ScriptAction::kKey, Keystroke::ofCharacter(static_cast<std::uint8_t>(character)),
          ""};
}

// Popping empties the queue, so a later call sees only the keys queued since.
std::vector<Keystroke> takeAllKeys(Machine& machine) {
  std::vector<Keystroke> keys;
  while (const std::optional<Keystroke> key = machine.keyboard().pop()) keys.push_back(*key);
  return keys;
}

TEST(ScriptPlayer, CarriesOutTheLinesOfEachReadJustBeforeIt) {
  TestMachine pc;
  ScriptPlayer player({keyLine(1, 'a'), keyLine(1, 'b'), keyLine(3, 'c'), keyLine(4, 'd')},
                      writeScreenshot);

  player.beforeRead(1, pc.machine);
  EXPECT_EQ(takeAllKeys(pc.machine),
            (std::vector{Keystroke::ofCharacter('a'), Keystroke::ofCharacter('b')}));
  player.beforeRead(2, pc.machine);
  EXPECT_TRUE(takeAllKeys(pc.machine).empty());
  player.beforeRead(3, pc.machine);
  EXPECT_EQ(takeAllKeys(pc.machine), std::vector{Keystroke::ofCharacter('c')});
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.nextReadNumber(), 4);
  player.beforeRead(4, pc.machine);
  EXPECT_TRUE(player.finished());
}

TEST(ScriptPlayer, TheFixLinesAtItsHeadAreNoLinesToCarryOut) {
  TestMachine pc;
  const ScriptLine fixLine{0, ScriptAction::kFix, {}, "", Fix::kGhostTrails};
  ScriptPlayer player({fixLine, keyLine(2, 'a')}, writeScreenshot);
  EXPECT_EQ(player.nextReadNumber(), 2);
  // The result tells whether a line was due: none at read 1, one at read 2.
  EXPECT_FALSE(player.beforeRead(1, pc.machine));
  EXPECT_TRUE(player.beforeRead(2, pc.machine));
  EXPECT_EQ(takeAllKeys(pc.machine), std::vector{Keystroke::ofCharacter('a')});
  EXPECT_TRUE(ScriptPlayer({fixLine}, writeScreenshot).finished());
}

TEST(ScriptPlayer, AKeyBeyondAFullQueueIsDropped) {
  TestMachine pc;
  KeyScript script;
  for (char c = 'a'; c <= 'p'; ++c) script.push_back(keyLine(1, c));  // 16 keys
  ScriptPlayer player(std::move(script), writeScreenshot);
  player.beforeRead(1, pc.machine);
  const std::vector<Keystroke> keys = takeAllKeys(pc.machine);
  // The queue keeps the oldest keys: of 'a' to 'p' the last one held is 'o', the 15th, and 'p' is
  // lost without an error.
  ASSERT_EQ(keys.size(), KeyQueue::kCapacity);
  EXPECT_EQ(keys.back(), Keystroke::ofCharacter('o'));
}

TEST(ScriptPlayer, AShotPhotographsTheScreenAsItIsAtThatRead) {
  const TemporaryDirectory directory;
  TestMachine pc;
  ScriptPlayer player({{1, ScriptAction::kShot, {}, directory.file("first.png")},
                       {2, ScriptAction::kShot, {}, directory.file("second.png")}},
                      writeScreenshot);
  pc.screen().plot(3, 4, 99);
  player.beforeRead(1, pc.machine);
  // Repainting the same pixel between the reads proves that the first picture was taken during
  // read 1. Rows are stored one after another, so x 3, y 4 is found at 4 * kScreenWidth + 3.
  pc.screen().plot(3, 4, 7);
  player.beforeRead(2, pc.machine);

  EXPECT_EQ(test_support::readPng(directory.file("first.png")).pixels[4 * kScreenWidth + 3], 99);
  EXPECT_EQ(test_support::readPng(directory.file("second.png")).pixels[4 * kScreenWidth + 3], 7);
}

TEST(ScriptPlayer, EndStopsTheRunBeforeTheLinesAfterIt) {
  TestMachine pc;
  ScriptPlayer player({keyLine(1, 'a'), {1, ScriptAction::kEnd, {}, ""}, keyLine(1, 'b')},
                      writeScreenshot);
  // The end leaves beforeRead as an exception, after 'a' was queued and before 'b' could be.
  EXPECT_THROW(player.beforeRead(1, pc.machine), QuitRequested);
  EXPECT_EQ(takeAllKeys(pc.machine), std::vector{Keystroke::ofCharacter('a')});
}

TEST(ScriptPlayer, AnUnwritableShotIsAnError) {
  TestMachine pc;
  ScriptPlayer player({{1, ScriptAction::kShot, {}, "/nonexistent/shot.png"}}, writeScreenshot);
  EXPECT_THROW(player.beforeRead(1, pc.machine), ScreenshotError);
}

}  // namespace
}  // namespace crunchlet
