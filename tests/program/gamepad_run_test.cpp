// A whole run of the real game in a window steered by a virtual game controller alone.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "host/cli/command_line.h"
#include "host/sdl/sdl_run_windowed.h"
#include "support/readers/file_contents.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

using namespace std::chrono_literals;

// What the recording holds so far: it is written beside its name until the run ends.
std::string recordedSoFar(const std::filesystem::path& recording) {
  const std::string beside = '.' + recording.filename().string() + ".";
  for (const auto& entry : std::filesystem::directory_iterator(recording.parent_path())) {
    if (entry.path().filename().string().starts_with(beside)) return contentsOf(entry.path());
  }
  return contentsOf(recording);
}

int timesRecorded(const std::filesystem::path& recording, const std::string& key) {
  const std::string text = recordedSoFar(recording);
  const std::string line = " key " + key + "\n";
  int times = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++times;
  }
  return times;
}

// Asks `done` every 50 ms until it holds; the limit of two minutes only catches a game that
// never gets there.
void awaitThat(const std::function<bool()>& done) {
  for (int tries = 0; tries < 2400 && !done(); ++tries) std::this_thread::sleep_for(50ms);
}

// One of the pad's controls as the test moves it and as the game's window last saw it.
struct Control {
  std::function<void(bool)> move;  // pressed or pushed, or let go
  std::function<bool()> seen;      // whether the window's last look found it so
};

Control button(SDL_Joystick* pad, SDL_GameControllerButton which) {
  return {[pad, which](bool down) { SDL_JoystickSetVirtualButton(pad, which, down ? 1 : 0); },
          [pad, which] {
            SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad));
            return SDL_GameControllerGetButton(controller, which) != 0;
          }};
}

Control stick(SDL_Joystick* pad, SDL_GameControllerAxis axis, Sint16 value) {
  return {[pad, axis, value](bool pushed) {
            SDL_JoystickSetVirtualAxis(pad, axis, pushed ? value : Sint16{0});
          },
          [pad, axis, value] {
            SDL_GameController* controller =
                SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad));
            return SDL_GameControllerGetAxis(controller, axis) == value;
          }};
}

// Holds the control until the game has read its key `reads` times more, then lets it go, each
// step once the window has seen the last: a slow run neither loses a press nor takes a held
// key's repeats for more presses.
void holdUntilRead(const Control& control, const std::filesystem::path& recording,
                   const std::string& key, int reads) {
  const int before = timesRecorded(recording, key);
  control.move(true);
  awaitThat([&] { return control.seen() && timesRecorded(recording, key) >= before + reads; });
  control.move(false);
  awaitThat([&] { return !control.seen(); });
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
  options.choices.values[&settingNamed("pause-when-inactive")] = false;
  std::thread player([pad, recording] {
    // A press before the window has taken the pad as a controller would be lost.
    awaitThat([pad] { return SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad)); });
    // The menu (Enter, speed 4), the title page, the ready pause; then each way held until it
    // repeats.
    holdUntilRead(button(pad, SDL_CONTROLLER_BUTTON_A), recording, "Enter", 1);
    holdUntilRead(button(pad, SDL_CONTROLLER_BUTTON_START), recording, "Enter", 1);
    holdUntilRead(button(pad, SDL_CONTROLLER_BUTTON_X), recording, "Space", 1);
    holdUntilRead(button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT), recording, "Left", 2);
    holdUntilRead(stick(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000), recording, "Up", 2);
    holdUntilRead(button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), recording, "Right", 2);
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
