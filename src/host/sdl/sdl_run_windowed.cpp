// The windowed run: SDL, the game, the audio and the window loop wired together.
#include "host/sdl/sdl_run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/game_run.h"
#include "host/cli/exit_status.h"
#include "host/files/is_same_file.h"
#include "host/picture/script_shot_writer.h"
#include "host/run/live_run.h"
#include "host/run/program_output.h"
#include "host/run/run_ahead.h"
#include "host/run/run_game_on.h"
#include "host/run/windowed_game_host.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "host/sdl/display_loss.h"
#include "host/sdl/end_signals.h"
#include "host/sdl/sdl_audio_output.h"
#include "host/sdl/sdl_gamepads.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_window_loop.h"
#include "host/settings/settings.h"
#include "host/settings/settings_reader.h"
#include "host/settings/settings_writer.h"
#include "host/settings/user_folders.h"
#include "host/timeline/timeline.h"
#include "state/game.h"

namespace crunchlet {

namespace {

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
  SettingsRead read = file ? readSettings(*file, userEnvironment().home) : SettingsRead{};
  for (const std::string& warning : read.warnings) reportProblem(warning);
  return {read, file};
}

// How the game starts: with the fixes a replay, a save or the settings choose, going on from a
// timeline made as a replay's head says, or from a save it loads at once.
struct RunStart {
  Fixes fixes;
  TimelineCounts counts;
  std::optional<KeyScriptFile> saved;
};

// What the window was as the run began, to tell what the player changed in it.
struct WindowAtStart {
  bool fullscreen;
  int windowScale;
};

// Only what the player changed in the window (full screen, its size) is kept for the next
// run: an option given for one run lasts for that run. A file that could not be read is the
// player's, never written over.
void remember(const Presenter& presenter, const WindowAtStart& start, const SettingsRead& fromFile,
              const std::optional<std::filesystem::path>& file) {
  if (!file || !fromFile.readable) return;
  RememberedWindow changed;
  if (presenter.fullscreen() != start.fullscreen) changed.fullscreen = presenter.fullscreen();
  // A window made vast from outside is remembered at the largest scale the file takes.
  const int scale = std::min(presenter.windowScale(), kLargestWindowScale);
  if (presenter.windowScale() != start.windowScale) changed.windowScale = scale;
  try {
    rememberSettings(*file, changed);
  } catch (const SettingsError& error) {
    reportProblem(std::string("the window is not remembered: ") + error.what());
  }
}

void wake(WindowWakeEvent wake) {
  SDL_Event event{};
  event.type = wake.type;
  SDL_PushEvent(&event);
}

// A run closed from outside gets its end where it was closed, so that the replay stops on the
// same screen instead of waiting for keys that never come; then the recording is put in
// place, with its keys even where its end could not be written.
int finishRecording(ScriptRecorder& recorder, bool closed, WindowedGameHost& host) {
  int status = exit_status::kSuccess;
  try {
    if (closed) host.recordEndHere();
  } catch (const RecordingError& error) {
    status = reportFailure(error);
  }
  try {
    const std::filesystem::path placed = recorder.finish();
    if (placed != recorder.path()) {
      reportProblem(recorder.path().string() +
                    " was taken while the game was played; the recording is " + placed.string());
    }
  } catch (const RecordingError& error) {
    return reportFailure(error);
  }
  return status;
}

// Finishes the animation going on, if any, or tells why it could not be.
void stopAnimation(ShownAnimation& animation, Nanos now) {
  try {
    animation.stop(now);
  } catch (const CaptureError& error) {
    reportProblem(error.what());
  }
}

// The game and the window on this thread, the window's loop driving the game, until either
// ends the run. A run closed from the window leaves from the wait it stands in.
int playInWindow(Presenter& presenter, EndSignals& endSignals, DisplayLoss& displayLoss,
                 const Settings& settings, const RunStart& start,
                 std::optional<ScriptPlayer>& player, std::optional<ScriptRecorder>& recorder) {
  const WindowWakeEvent wakeEvent{SDL_RegisterEvents(1)};
  LiveRun run([wakeEvent] { wake(wakeEvent); });
  WindowedGameHost host(run);
  if (player) host.playScript(*player);
  if (recorder) host.recordInto(*recorder);
  keepSdlFromReadingMappings();
  AudioOutput audio(run.tones, run.clock);
  ShownAnimation animation(screenshotFolderOf(settings));

  // Should the X server go away, what the run has made is finished as if the window had been
  // closed: the animation going on, and the recording with its end.
  const DisplayLoss::Armed armed = displayLoss.arm([&] {
    stopAnimation(animation, run.clock.now());
    if (recorder) finishRecording(*recorder, true, host);
  });
  const std::unique_ptr<Game> state = newGame(start.fixes);
  RunAhead ahead(host, settings.runAhead);
  // The game stands before its first read as it is first handed back: the timeline's start.
  host.handBackBeforeNextRead();
  GameRun game(host.machine(), *state);
  Timeline timeline(game, host.machine(), start.fixes, start.counts);
  if (recorder) timeline.keepIn(*recorder);
  host.keepKeysIn(timeline);
  // Whatever stops the window's loop, the game leaves from the wait it stands in and what the
  // run made is put in place, before the failure goes on to be told.
  std::exception_ptr loopFailure;
  try {
    WindowLoop::Choices choices{settings.pauseWhenInactive, screenshotFolderOf(settings),
                                settings.volume, settings.mute, padMappingsFile()};
    WindowLoop(
        {presenter, run, host, game, timeline, ahead, wakeEvent, endSignals,
         player ? &*player : nullptr, start.saved ? &*start.saved : nullptr, audio, animation},
        choices)
        .run();
  } catch (...) {
    loopFailure = std::current_exception();
    stopAnimation(animation, run.clock.now());
  }
  if (!game.ended()) host.stop();
  while (!game.ended()) game.resume();
  const int status = exitStatusOf(game);

  const int finished =
      recorder ? finishRecording(*recorder, host.stopped(), host) : exit_status::kSuccess;
  if (loopFailure) std::rethrow_exception(loopFailure);
  return finished != exit_status::kSuccess ? finished : status;
}

// Before anything is opened: a recording never replaces a file unless asked to, and never
// the script it plays or the save it starts from.
std::optional<std::string> recordingFault(const CommandLine& options) {
  if (options.recordPath.empty()) return std::nullopt;
  for (const auto& [played, option] :
       {std::pair{&options.scriptPath, "--script"}, std::pair{&options.loadPath, "--load"}}) {
    if (!played->empty() &&
        (options.recordPath == *played || isSameFile(options.recordPath, *played))) {
      return "--record " + options.recordPath + " is the script given with " + option;
    }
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
  std::optional<KeyScriptFile> script;
  RunStart start;
  std::optional<ScriptPlayer> player;
  std::optional<ScriptRecorder> recorder;
  try {
    if (!options.scriptPath.empty()) script = loadKeyScriptFile(options.scriptPath);
    if (!options.loadPath.empty()) start.saved = loadKeyScriptFile(options.loadPath);
  } catch (const ScriptError& error) {
    return reportFailure(error);
  }
  if (std::optional<std::string> fault = recordingFault(options)) {
    reportProblem(*fault);
    return exit_status::kBadArguments;
  }

  auto [fromFile, file] = settingsOf(options);
  const Settings settings = chosenOver(fromFile.settings, options.choices);
  // A replay, or a game from a save, plays as its own fix lines say.
  const KeyScriptFile* played = script ? &*script : start.saved ? &*start.saved : nullptr;
  start.fixes = fixesOfRun(played ? &played->lines : nullptr, settings.fixes);
  if (script) {
    start.counts = script->counts.value_or(TimelineCounts{});
    player.emplace(std::move(script->lines), ScriptShotWriter());
  }

  EndSignals endSignals;
  // Outlives the display's connection, which SDL closes on its way out.
  DisplayLoss displayLoss;
  SdlLibrary sdl;
  std::optional<Presenter> presenter;
  try {
    presenter.emplace(PresenterSetup{settings.scaling, settings.aspect, settings.fullscreen,
                                     settings.windowScale});
  } catch (const NoDisplayError& error) {
    reportProblem(std::string(error.what()) + "; use --headless to run without a window");
    return exit_status::kFailure;
  }
  // Only once there is a window to play in.
  try {
    if (!options.recordPath.empty()) {
      recorder.emplace(options.recordPath, options.force, start.fixes, start.counts);
    }
    for (const std::filesystem::path& kept :
         recorder ? recorder->keptStale() : std::vector<std::filesystem::path>{}) {
      reportProblem("the keys of an earlier run killed before it saved them are kept as " +
                    kept.string());
    }
  } catch (const RecordingError& error) {
    return reportFailure(error);
  }
  const WindowAtStart window{presenter->fullscreen(), presenter->windowScale()};
  // The window is remembered however the run ended.
  int status = exit_status::kFailure;
  std::exception_ptr failure;
  try {
    status = playInWindow(*presenter, endSignals, displayLoss, settings, start, player, recorder);
  } catch (...) {
    failure = std::current_exception();
  }
  remember(*presenter, window, fromFile, file);
  if (failure) std::rethrow_exception(failure);
  return status;
}

}  // namespace crunchlet
