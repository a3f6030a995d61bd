// SDL's virtual joysticks stand in for game controllers plugged in and pulled out.
#include "host/sdl/sdl_gamepads.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

// Starts SDL's controller support before each test and quits SDL after it, so that pads and
// mappings added by one test are gone in the next. Tests steer a virtual pad through SDL and see
// what a Gamepads object makes of the resulting events.
class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No window has the focus here, and a pad's events count only with it unless told.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // Plugs in a virtual pad with every button and axis a game controller has.
  int plugIn() {
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // Not an ASSERT, because those return without a value and this method has to return the
    // device.
    EXPECT_GE(device, 0) << SDL_GetError();
    return device;
  }

  // The key changes of every event waiting.
  std::vector<GamepadKeyChange> changes(Gamepads& pads) {
    // Setting a virtual button or axis only stores its state. SDL turns it into events when it
    // pumps, so a change is seen at the next call of this method.
    SDL_PumpEvents();
    std::vector<GamepadKeyChange> all;
    for (SDL_Event event; SDL_PollEvent(&event);) {
      for (const GamepadKeyChange& change : pads.onEvent(event)) all.push_back(change);
    }
    return all;
  }
};

// Leaves out physicalKey, so that tests can compare presses and keystrokes without knowing how the
// keys of a pad are numbered.
std::vector<std::pair<bool, Keystroke>> keysOf(const std::vector<GamepadKeyChange>& changes) {
  std::vector<std::pair<bool, Keystroke>> keys;
  for (const GamepadKeyChange& change : changes) keys.emplace_back(change.pressed, change.key);
  return keys;
}

const Keystroke kEnterKey = Keystroke::ofCharacter(key::kEnter);
const Keystroke kRightKey = Keystroke::ofExtended(scan::kRight);

TEST_F(GamepadsTest, APadPluggedInGivesKeysAndPulledOutLetsGoOfThem) {
  Gamepads pads(std::nullopt);
  EXPECT_TRUE(changes(pads).empty());
  EXPECT_EQ(pads.count(), 0u);

  int device = plugIn();
  // Plugging in presses no key, but the event must pass through onEvent before the pad is counted,
  // so this call has to come first.
  EXPECT_TRUE(changes(pads).empty());
  ASSERT_EQ(pads.count(), 1u) << "the pad was not taken for a game controller";
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(keysOf(changes(pads)), (std::vector<std::pair<bool, Keystroke>>{{true, kEnterKey}}));
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_EQ(keysOf(changes(pads)), (std::vector<std::pair<bool, Keystroke>>{{false, kEnterKey}}));

  // An axis runs from -32768 to 32767, so 30000 is a stick pushed nearly all the way to the right.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  std::vector<GamepadKeyChange> pushed = changes(pads);
  EXPECT_EQ(keysOf(pushed), (std::vector<std::pair<bool, Keystroke>>{{true, kRightKey}}));

  // Pulled out with the stick still pushed: its key is let go, under the same name.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  std::vector<GamepadKeyChange> pulled = changes(pads);
  EXPECT_EQ(keysOf(pulled), (std::vector<std::pair<bool, Keystroke>>{{false, kRightKey}}));
  // Both sizes are made sure of before the first elements are used.
  ASSERT_EQ(pulled.size(), 1u);
  ASSERT_EQ(pushed.size(), 1u);
  // With the same physicalKey in both changes, whoever tracks held keys can match the release to
  // its press.
  EXPECT_EQ(pulled[0].physicalKey, pushed[0].physicalKey);
  EXPECT_EQ(pads.count(), 0u);

  // And picked up again when plugged back in.
  plugIn();
  // The result is not needed here: the call is made so that the event of the new pad reaches pads.
  changes(pads);
  EXPECT_EQ(pads.count(), 1u);
}

TEST_F(GamepadsTest, TwoPadsHoldTheirKeysApart) {
  Gamepads pads(std::nullopt);
  int first = plugIn();
  int second = plugIn();
  changes(pads);
  ASSERT_EQ(pads.count(), 2u);
  SDL_Joystick* one = SDL_JoystickOpen(first);
  SDL_Joystick* two = SDL_JoystickOpen(second);
  SDL_JoystickSetVirtualButton(one, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  std::vector<GamepadKeyChange> pressed = changes(pads);
  ASSERT_EQ(pressed.size(), 2u);
  // The same button on both pads gives two presses that can be told apart, so letting go on one
  // pad need not release the other's key.
  EXPECT_NE(pressed[0].physicalKey, pressed[1].physicalKey);
  SDL_JoystickClose(one);
  SDL_JoystickClose(two);
}

TEST_F(GamepadsTest, TakesTheMappingsOfAFileBesideTheSettings) {
  test_support::TemporaryDirectory directory;
  const std::filesystem::path file = directory.path() / "gamecontrollerdb.txt";
  std::ofstream(file) << "# a pad SDL does not know\n"
                         "03000000341200007856000001000000,Crunchlet Test Pad,a:b0,b:b1,"
                         "platform:Linux,\n";
  // SDL brings mappings of its own, so the test looks at the growth of the number and not at the
  // number itself.
  int before = SDL_GameControllerNumMappings();
  Gamepads pads(file);
  // The file adds exactly one mapping; its comment line does not count.
  EXPECT_EQ(SDL_GameControllerNumMappings(), before + 1);
}

TEST_F(GamepadsTest, TakesTheMappingsOfTheFileTheEnvironmentNames) {
  test_support::TemporaryDirectory directory;
  const std::filesystem::path file = directory.path() / "mine.txt";
  std::ofstream(file) << "03000000341200007956000001000000,Crunchlet Other Pad,a:b0,b:b1,"
                         "platform:Linux,\n";
  const int before = SDL_GameControllerNumMappings();
  // SDL reads the variable while its controller support starts, so it is shut down and started
  // again with the variable set. The count was taken before that, without the file.
  SDL_Quit();
  setenv("SDL_GAMECONTROLLERCONFIG_FILE", file.c_str(), 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0);
  // Removed at once, so that the later tests do not load this file too.
  unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
  Gamepads pads(std::nullopt);
  EXPECT_EQ(SDL_GameControllerNumMappings(), before + 1);
}

TEST_F(GamepadsTest, AMappingsFileThatCannotBeReadIsOneWarning) {
  // The root directory takes the place of the file: it exists, but cannot be read as text. The
  // warning is looked for on standard error and must name the path.
  testing::internal::CaptureStderr();
  { Gamepads pads(std::filesystem::path("/")); }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("crunchlet: /:"), std::string::npos);
}

}  // namespace
}  // namespace crunchlet
