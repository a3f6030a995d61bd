// The windowed run: SDL, the game thread, the audio and the window loop wired together.
#include "host/sdl/sdl_run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "host/cli/exit_status.h"
#include "host/files/is_same_file.h"
#include "host/picture/write_snapshot.h"
#include "host/run/live_run.h"
#include "host/run/run_game_on.h"
#include "host/run/windowed_game_host.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "host/sdl/end_signals.h"
#include "host/sdl/exit_cleanup.h"
#include "host/sdl/sdl_audio_output.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_window_loop.h"
#include "host/settings/setting_names.h"
#include "host/settings/settings_reader.h"
#include "host/settings/settings_writer.h"
#include "host/settings/user_folders.h"

namespace crunchlet {

namespace {

// How long, in tenths of a second, a process that is ending waits for the game to quit.
constexpr int kGameQuitTenths = 10;

// Whatever subsystems were started, SDL is shut down on every way out.
struct SdlLibrary {
  SdlLibrary() { SDL_SetMainReady(); }
  ~SdlLibrary() { SDL_Quit(); }
};

std::filesystem::path screenshotFolderOf(const Settings& settings) {
  if (settings.screenshotFolder) return *settings.screenshotFolder;
  return defaultScreenshotFolder(userEnvironment()).value_or(std::filesystem::current_path());
}

std::optional<std::filesystem::path> padMappingsFile() {
  std::optional<std::filesystem::path> settings = settingsFile(userEnvironment());
  if (!settings) return std::nullopt;
  return settings->parent_path() / "gamecontrollerdb.txt";
}

// The settings file's settings with the command line's over them, and where the file is.
std::pair<SettingsRead, std::optional<std::filesystem::path>> settingsOf(
    const CommandLine& options) {
  std::optional<std::filesystem::path> file =
      options.configPath.empty() ? settingsFile(userEnvironment())
                                 : std::optional<std::filesystem::path>(options.configPath);
  SettingsRead read = file ? readSettings(*file) : SettingsRead{};
  for (const std::string& warning : read.warnings) std::cerr << "crunchlet: " << warning << '\n';
  return {read, file};
}

// Whether the window was in full screen, and its size, are kept for the next run when they
// changed.
void remember(const Presenter& presenter, const Settings& fromFile,
              const std::optional<std::filesystem::path>& file) {
  if (!file) return;
  // A window made vast from outside is remembered at the largest scale the file takes.
  RememberedWindow now{presenter.fullscreen(),
                       std::min(presenter.windowScale(), kLargestWindowScale)};
  if (now.fullscreen == fromFile.fullscreen && fromFile.windowScale == now.windowScale) return;
  try {
    rememberSettings(*file, now);
  } catch (const SettingsError& error) {
    std::cerr << "crunchlet: the window's size is not remembered: " << error.what() << '\n';
  }
}

void wake(WindowWakeEvent wake) {
  SDL_Event event{};
  event.type = wake.type;
  SDL_PushEvent(&event);
}

// A run closed from outside gets its end where it was closed, so that the replay stops on the
// same screen instead of waiting for keys that never come; then the recording is put in
// place.
int finishRecording(ScriptRecorder& recorder, const LiveRun& run, const WindowedGameHost& host) {
  try {
    if (run.stop.stop_requested()) recorder.recordEnd(host.endReadNumber());
    recorder.finish();
  } catch (const RecordingError& error) {
    std::cerr << "crunchlet: " << error.what() << '\n';
    return exit_status::kFailure;
  }
  return exit_status::kSuccess;
}

// The game on its own thread and the window on this one, until either ends the run.
int playInWindow(Presenter& presenter, EndSignals& endSignals, const Settings& settings,
                 Fixes fixes, std::optional<ScriptPlayer>& player,
                 std::optional<ScriptRecorder>& recorder) {
  const WindowWakeEvent wakeEvent{SDL_RegisterEvents(1)};
  LiveRun run([wakeEvent] { wake(wakeEvent); });
  WindowedGameHost host(run);
  if (player) host.playScript(*player);
  if (recorder) host.recordInto(*recorder);
  Machine& machine = host.machine();
  AudioOutput audio(machine.tones(), run.clock);

  int status = exit_status::kSuccess;
  std::exception_ptr failure;
  std::atomic<bool> gameThreadDone{false};  // past its last call into SDL
  std::thread game;
  // Should the X server go away, Xlib calls exit() on whichever thread met it first, the game's
  // (waking the window) or the window's, or on both at once. The game is stopped and the
  // recording still finished, as if the window had been closed; the game thread is joined only
  // once it has left SDL, since it may itself be stuck in exit(). Armed before the game
  // starts, so that the game's thread sees it whole.
  const std::thread::id windowThread = std::this_thread::get_id();
  ExitCleanup cleanup;
  if (recorder) {
    cleanup.arm([&] {
      run.stop.request_stop();
      if (std::this_thread::get_id() == windowThread) {
        for (int wait = 0; wait < kGameQuitTenths && !gameThreadDone; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (gameThreadDone) game.join();
      }
      finishRecording(*recorder, run, host);
    });
  }
  game = std::thread([&] {
    try {
      status = runGameOn(machine, fixes);
    } catch (...) {
      failure = std::current_exception();
    }
    run.gameEnded = true;
    wake(wakeEvent);
    gameThreadDone = true;
  });
  WindowLoop::Choices choices{settings.pauseWhenInactive, screenshotFolderOf(settings),
                              settings.volume, settings.mute, padMappingsFile()};
  WindowLoop({presenter, run, host, machine.keyboard(), wakeEvent, endSignals, !player, audio},
             choices)
      .run();
  game.join();
  cleanup.disarm();

  if (failure) std::rethrow_exception(failure);
  if (recorder) {
    const int finished = finishRecording(*recorder, run, host);
    if (finished != exit_status::kSuccess) return finished;
  }
  return status;
}

// Before anything is opened: a recording never replaces a file unless asked to, and never
// the script it plays.
std::optional<std::string> recordingFault(const CommandLine& options) {
  if (options.recordPath.empty()) return std::nullopt;
  if (!options.scriptPath.empty() && (options.recordPath == options.scriptPath ||
                                      isSameFile(options.recordPath, options.scriptPath))) {
    return "--record " + options.recordPath + " is the script given with --script";
  }
  std::error_code ignored;
  if (!options.force && std::filesystem::symlink_status(options.recordPath, ignored).type() !=
                            std::filesystem::file_type::not_found) {
    return options.recordPath + " exists; --record replaces a file only with --force";
  }
  return std::nullopt;
}

}  // namespace

int runWindowed(const CommandLine& options) {
  std::optional<ScriptPlayer> player;
  std::optional<ScriptRecorder> recorder;
  std::optional<Fixes> scriptFixes;
  try {
    if (!options.scriptPath.empty()) {
      KeyScript script = loadKeyScript(options.scriptPath);
      scriptFixes = fixesOf(script);
      player.emplace(std::move(script), writeSnapshot);
    }
  } catch (const ScriptError& error) {
    std::cerr << error.what() << '\n';
    return exit_status::kBadArguments;
  }
  if (std::optional<std::string> fault = recordingFault(options)) {
    std::cerr << "crunchlet: " << *fault << '\n';
    return exit_status::kBadArguments;
  }

  auto [fromFile, file] = settingsOf(options);
  const Settings settings = chosenOver(fromFile.settings, options.choices);
  // A replay plays as it was recorded, whatever the settings say.
  const Fixes fixes = scriptFixes.value_or(settings.fixes);

  EndSignals endSignals;
  SdlLibrary sdl;
  std::optional<Presenter> presenter;
  try {
    presenter.emplace(PresenterSetup{settings.scaling, settings.aspect, settings.fullscreen,
                                     settings.windowScale});
  } catch (const NoDisplayError& error) {
    std::cerr << "crunchlet: " << error.what() << "; use --headless to run without a window\n";
    return exit_status::kFailure;
  }
  // Only once there is a window to play in.
  try {
    if (!options.recordPath.empty()) recorder.emplace(options.recordPath, options.force, fixes);
  } catch (const RecordingError& error) {
    std::cerr << "crunchlet: " << error.what() << '\n';
    return exit_status::kFailure;
  }
  int status = playInWindow(*presenter, endSignals, settings, fixes, player, recorder);
  remember(*presenter, fromFile.settings, file);
  return status;
}

}  // namespace crunchlet
