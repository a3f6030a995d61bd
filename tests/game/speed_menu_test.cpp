/*
 * Runs the speed menu on a test machine with scripted keys, then checks the delay left in the game
 * state, the number of keyboard reads, and the screen and palette. The keys are stored under the
 * number of the read they belong to, counted from 1, before the menu starts. The checks follow
 * directly, so finishNow has to bring the menu to its end before it returns.
 */
#include "game/speed_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

struct MenuKey {
  const char* label;
  Keystroke key;
  int speedDelay;
};

TEST(SpeedMenu, EachValidKeyGivesItsSpeedDelay) {
  const MenuKey cases[] = {
      {"Enter", Keystroke::ofCharacter(13), 12}, {"1", Keystroke::ofCharacter('1'), 40},
      {"2", Keystroke::ofCharacter('2'), 30},    {"3", Keystroke::ofCharacter('3'), 20},
      {"4", Keystroke::ofCharacter('4'), 12},    {"5", Keystroke::ofCharacter('5'), 10},
      {"6", Keystroke::ofCharacter('6'), 5},
  };
  // A new machine and state for each key, so that a delay left by one case cannot pass for the
  // result of the next.
  for (const MenuKey& test : cases) {
    TestMachine pc;
    pc.host.keysBeforeRead[1] = {test.key};
    GameState state;
    finishNow(speedMenu(pc.machine, state));
    EXPECT_EQ(state.speedDelay, test.speedDelay) << test.label;
    EXPECT_EQ(pc.machine.keyboardReads(), 1) << test.label;
  }
}

TEST(SpeedMenu, OtherKeysAreIgnoredAndTheMenuWaitsOn) {
  const Keystroke ignored[] = {
      Keystroke::ofCharacter('7'), Keystroke::ofCharacter('8'), Keystroke::ofCharacter('9'),
      Keystroke::ofCharacter('0'), Keystroke::ofCharacter('a'), Keystroke::ofCharacter('Q'),
      Keystroke::ofCharacter(27),  Keystroke::ofCharacter(32),  Keystroke::ofExtended(72),
      Keystroke::ofExtended(80),   Keystroke::ofExtended(75),   Keystroke::ofExtended(77),
  };
  for (const Keystroke key : ignored) {
    TestMachine pc;
    // Read 1 meets the ignored key and read 2 meets '2', so a delay of 30 after two reads shows
    // the first key was passed over.
    pc.host.keysBeforeRead[1] = {key};
    pc.host.keysBeforeRead[2] = {Keystroke::ofCharacter('2')};
    GameState state;
    finishNow(speedMenu(pc.machine, state));
    // Extended keys are named by scan code, the others by character.
    const int code = key.isExtended() ? key.scanCode : key.character;
    EXPECT_EQ(state.speedDelay, 30) << code;
    // An arrow's scan code comes from the same keystroke, so it is no read of its own.
    EXPECT_EQ(pc.machine.keyboardReads(), 2) << code;
  }
}

TEST(SpeedMenu, LeavesTheScreenBlackAndTheMenuColourInEntry255) {
  TestMachine pc;
  pc.host.keysBeforeRead[1] = {Keystroke::ofCharacter('5')};
  GameState state;
  finishNow(speedMenu(pc.machine, state));
  const Pixels& pixels = pc.screen().pixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }));
  EXPECT_EQ(pc.screen().palette()[255], (Rgb6{55, 23, 55}));
}

}  // namespace
}  // namespace crunchlet
