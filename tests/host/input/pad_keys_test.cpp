// The pad's controls as keys.
#include "host/input/pad_keys.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

const Keystroke kUpKey = Keystroke::ofExtended(scan::kUp);
const Keystroke kRightKey = Keystroke::ofExtended(scan::kRight);
const Keystroke kLeftKey = Keystroke::ofExtended(scan::kLeft);
const Keystroke kDownKey = Keystroke::ofExtended(scan::kDown);

// A and Start both give Enter, as B and Back both give Esc, so each change also carries the number
// of its control to tell them apart.
TEST(PadKeysTest, EachButtonGivesItsKey) {
  const std::pair<PadButton, Keystroke> cases[] = {
      {PadButton::kUp, kUpKey},
      {PadButton::kDown, kDownKey},
      {PadButton::kLeft, kLeftKey},
      {PadButton::kRight, kRightKey},
      {PadButton::kA, Keystroke::ofCharacter(key::kEnter)},
      {PadButton::kStart, Keystroke::ofCharacter(key::kEnter)},
      {PadButton::kB, Keystroke::ofCharacter(key::kEsc)},
      {PadButton::kBack, Keystroke::ofCharacter(key::kEsc)},
      {PadButton::kX, Keystroke::ofCharacter(key::kSpace)},
  };
  for (auto [button, key] : cases) {
    // A fresh pad for each case, so no button is still held from the one before.
    PadKeys pad;
    const int control = static_cast<int>(button);
    EXPECT_EQ(pad.button(button, true), (std::vector<PadKeyChange>{{true, control, key}}));
    EXPECT_TRUE(pad.button(button, true).empty()) << "a button already down is no new press";
    EXPECT_EQ(pad.button(button, false), (std::vector<PadKeyChange>{{false, control, key}}));
    EXPECT_TRUE(pad.button(button, false).empty());
  }
}

TEST(PadKeysTest, TheStickSteersOutsideItsDeadZone) {
  PadKeys pad;
  // The limit itself still counts as rest, on both axes and in both directions.
  EXPECT_TRUE(pad.stick(kStickDeadZone, -kStickDeadZone).empty()) << "resting near the middle";
  // Both axes may be off centre; the one pushed further decides, here 20000 to the right against
  // 9000 down.
  EXPECT_EQ(pad.stick(20000, 9000), (std::vector<PadKeyChange>{{true, kStickControl, kRightKey}}));
  EXPECT_TRUE(pad.stick(30000, -12000).empty()) << "still to the right";
  // Turned up: the right arrow let go and the up arrow held, as fingers on the keys would.
  EXPECT_EQ(pad.stick(3000, -32768), (std::vector<PadKeyChange>{{false, kStickControl, kRightKey},
                                                                {true, kStickControl, kUpKey}}));
  EXPECT_EQ(pad.stick(-200, 100), (std::vector<PadKeyChange>{{false, kStickControl, kUpKey}}));
  // -32768 has no positive counterpart in 16 bits, so comparing the axes by size needs a wider
  // type.
  EXPECT_EQ(pad.stick(-32768, 0), (std::vector<PadKeyChange>{{true, kStickControl, kLeftKey}}));
}

TEST(PadKeysTest, APadPulledOutLetsGoOfEverything) {
  PadKeys pad;
  pad.button(PadButton::kA, true);
  pad.stick(0, 32767);
  // What is held comes back as releases, the button before the stick. Up is negative on the stick,
  // so 32767 held the down arrow.
  EXPECT_EQ(pad.letGoAll(), (std::vector<PadKeyChange>{{false, static_cast<int>(PadButton::kA),
                                                        Keystroke::ofCharacter(key::kEnter)},
                                                       {false, kStickControl, kDownKey}}));
  // The first call has also cleared the state, so no key is released twice.
  EXPECT_TRUE(pad.letGoAll().empty());
}

}  // namespace
}  // namespace crunchlet
