// A whole run of the real game in a window steered by a virtual game controller alone.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/cli/command_line.h"
#include "host/sdl/sdl_run_windowed.h"
#include "support/file_contents.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

using namespace std::chrono_literals;

void press(SDL_Joystick* pad, SDL_GameControllerButton button, std::chrono::milliseconds held) {
  SDL_JoystickSetVirtualButton(pad, button, 1);
  std::this_thread::sleep_for(held);
  SDL_JoystickSetVirtualButton(pad, button, 0);
  std::this_thread::sleep_for(300ms);
}

void push(SDL_Joystick* pad, SDL_GameControllerAxis axis, Sint16 value,
          std::chrono::milliseconds held) {
  SDL_JoystickSetVirtualAxis(pad, axis, value);
  std::this_thread::sleep_for(held);
  SDL_JoystickSetVirtualAxis(pad, axis, 0);
}

// What the recording holds so far: it is written beside its name until the run ends.
std::string recordedSoFar(const std::filesystem::path& recording) {
  const std::string beside = '.' + recording.filename().string() + ".";
  for (const auto& entry : std::filesystem::directory_iterator(recording.parent_path())) {
    if (entry.path().filename().string().starts_with(beside)) return contentsOf(entry.path());
  }
  return contentsOf(recording);
}

// Waits (up to half a minute) until the recording holds `key`, so that a slow run still reads
// each key before the next is pressed.
void awaitRecorded(const std::filesystem::path& recording, const std::string& key) {
  for (int tries = 0; tries < 600; ++tries) {
    if (recordedSoFar(recording).find(" key " + key + "\n") != std::string::npos) return;
    std::this_thread::sleep_for(50ms);
  }
}

// Plugs a virtual pad in, plays the game in a window with it and returns the run's exit
// status; 100 and up for a step that failed before the game began.
int playWithAPad(const std::filesystem::path& recording) {
  // The pad is plugged in before the game starts; the run's SDL_Quit lets it go.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 100;
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* pad = device < 0 ? nullptr : SDL_JoystickOpen(device);
  if (pad == nullptr) return 101;

  CommandLine options;
  options.recordPath = recording.string();
  options.choices.pauseWhenInactive = false;
  std::thread player([pad, recording] {
    std::this_thread::sleep_for(1s);
    press(pad, SDL_CONTROLLER_BUTTON_A, 100ms);  // the menu: Enter, speed 4
    awaitRecorded(recording, "Enter");
    press(pad, SDL_CONTROLLER_BUTTON_START, 100ms);  // the title page
    press(pad, SDL_CONTROLLER_BUTTON_X, 100ms);      // the ready pause
    awaitRecorded(recording, "Space");
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 700ms);
    awaitRecorded(recording, "Left");
    push(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000, 700ms);
    awaitRecorded(recording, "Up");
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 700ms);
    awaitRecorded(recording, "Right");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  int status = runWindowed(options);
  player.join();
  return status;
}

TEST(GamepadRun, AVirtualPadSteersThePlayerAndTheRecordingHoldsItsKeys) {
  test_support::TemporaryDirectory directory;
  // In a process of its own: the display libraries leave memory behind that the leak check
  // of an address-checked build would blame on the test, and the environment is its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A window drawn in memory: no display is needed, and no window has the focus.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's own drawing: the software GL's threads are not built for the thread checker.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    setenv("XDG_CONFIG_HOME", directory.path().c_str(), 1);
    _exit(playWithAPad(directory.path() / "run.keys"));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string keys = contentsOf(directory.path() / "run.keys");
  for (const char* key :
       {" key Enter\n", " key Space\n", " key Left\n", " key Up\n", " key Right\n"}) {
    EXPECT_NE(keys.find(key), std::string::npos) << key << " missing from\n" << keys;
  }
  // The pad's keys repeat as the keyboard's do while held.
  EXPECT_GT(std::count(keys.begin(), keys.end(), '\n'), 8) << keys;
  // The recording replays as any other.
  const test_support::ProgramRun replay =
      test_support::runProgram({"--headless", "--script", "run.keys"}, directory.path().string());
  EXPECT_EQ(replay.exitStatus, 0) << replay.standardError;
}

}  // namespace
}  // namespace crunchlet
