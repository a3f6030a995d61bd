// The player's keys as every host gives them to the game: through the pause, a replay and the
// keyboard's repeat.
#include "host/input/player_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace crunchlet {
namespace {

constexpr Nanos kMs = 1'000'000;
const Keystroke kLeft = Keystroke::ofExtended(scan::kLeft);
const Keystroke kOne = Keystroke::ofCharacter('1');
constexpr int kLeftKey = 1;
constexpr int kOneKey = 2;

class PlayerKeysTest : public testing::Test {
 protected:
  // The keys the game's keyboard holds, oldest first, taken out.
  std::vector<Keystroke> typed() {
    std::vector<Keystroke> taken;
    while (std::optional<Keystroke> key = keyboard.pop()) taken.push_back(*key);
    return taken;
  }
  // The repeats due by `now` typed, and taken out as typed() does.
  std::vector<Keystroke> repeatsBy(Nanos now) {
    keys.typeRepeatsDue(now, keyboard);
    return typed();
  }

  RunClock clock;
  PauseState pause{clock};
  PlayerKeys keys{pause};
  KeyQueue keyboard;
};

TEST_F(PlayerKeysTest, AHeldKeyRepeatsUntilLetGo) {
  keys.press(kLeftKey, kLeft, 0, keyboard);
  EXPECT_EQ(typed(), std::vector{kLeft});
  EXPECT_EQ(repeatsBy(500 * kMs), std::vector{kLeft});
  keys.release(kLeftKey);
  EXPECT_TRUE(repeatsBy(2000 * kMs).empty());
}

// Held into a pause, a key never repeats after it, whether or not keys were pressed during it;
// those are lost.
TEST_F(PlayerKeysTest, APauseLetsGoOfTheHeldKeys) {
  for (const bool pressedWhilePaused : {false, true}) {
    SCOPED_TRACE(pressedWhilePaused);
    keys.press(kLeftKey, kLeft, 0, keyboard);
    EXPECT_TRUE(keys.pauseChanged(pause.pressPauseKey()));
    if (pressedWhilePaused) keys.press(kOneKey, kOne, 10 * kMs, keyboard);
    EXPECT_EQ(keys.pauseChanged(pause.pressPauseKey()), pressedWhilePaused);
    EXPECT_EQ(typed(), std::vector{kLeft});
    EXPECT_TRUE(repeatsBy(clock.now() + 5000 * kMs).empty());
  }
}

TEST_F(PlayerKeysTest, AReplayKeepsThePlayersKeysFromTheGameUntilItHandsOver) {
  keys.keepFromGame(true);
  keys.press(kLeftKey, kLeft, 0, keyboard);
  EXPECT_TRUE(typed().empty());
  EXPECT_TRUE(repeatsBy(2000 * kMs).empty());
  keys.keepFromGame(false);
  EXPECT_TRUE(repeatsBy(4000 * kMs).empty()) << "a key pressed in the replay repeats after it";
  keys.press(kLeftKey, kLeft, 4000 * kMs, keyboard);
  EXPECT_EQ(typed(), std::vector{kLeft});
}

}  // namespace
}  // namespace crunchlet
