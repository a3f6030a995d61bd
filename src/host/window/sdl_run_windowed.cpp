#include "host/window/sdl_run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>

#include "host/cli/exit_status.h"
#include "host/picture/picture_exchange.h"
#include "host/run_game_on.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "host/sound/sdl_audio_output.h"
#include "host/window/run_clock.h"
#include "host/window/sdl_presenter.h"
#include "host/window/sdl_window_loop.h"
#include "host/window/windowed_game_host.h"

namespace crunchlet {

namespace {

// Whatever subsystems were started, SDL is shut down on every way out.
struct SdlLibrary {
  SdlLibrary() { SDL_SetMainReady(); }
  ~SdlLibrary() { SDL_Quit(); }
};

void wake(WindowWakeEvent wake) {
  SDL_Event event{};
  event.type = wake.type;
  SDL_PushEvent(&event);
}

// The game on its own thread and the window on this one, until either ends the run.
int play(Presenter& presenter, std::optional<ScriptPlayer>& player,
         std::optional<ScriptRecorder>& recorder) {
  const WindowWakeEvent wakeEvent{SDL_RegisterEvents(1)};
  RunClock clock;
  PictureExchange exchange([wakeEvent] { wake(wakeEvent); });
  WindowedGameHost host(exchange, clock);
  if (player) host.playScript(*player);
  if (recorder) host.recordInto(*recorder);
  Machine& machine = host.machine();
  AudioOutput audio(machine.tones(), clock);

  int status = exit_status::kSuccess;
  std::exception_ptr failure;
  std::atomic<bool> gameEnded{false};
  std::thread game([&] {
    try {
      status = runGameOn(machine);
    } catch (...) {
      failure = std::current_exception();
    }
    gameEnded = true;
    wake(wakeEvent);
  });
  WindowLoop({presenter, exchange, host, machine.keyboard(), clock, wakeEvent, gameEnded, !player})
      .run();
  game.join();

  if (failure) std::rethrow_exception(failure);
  // Closed in the middle of a read that waits for a key (the menu, the title), the replay must
  // end at that read, not after it, or it would wait for a key forever.
  if (recorder && exchange.closed()) {
    try {
      recorder->recordEnd(std::max(machine.keyboardReads() - 1, 0L));
    } catch (const RecordingError& error) {
      std::cerr << "crunchlet: " << error.what() << '\n';
      return exit_status::kFailure;
    }
  }
  return status;
}

}  // namespace

int runWindowed(const CommandLine& options) {
  std::optional<ScriptPlayer> player;
  std::optional<ScriptRecorder> recorder;
  try {
    if (!options.scriptPath.empty()) player.emplace(loadKeyScript(options.scriptPath));
  } catch (const ScriptError& error) {
    std::cerr << error.what() << '\n';
    return exit_status::kBadArguments;
  }
  try {
    if (!options.recordPath.empty()) recorder.emplace(options.recordPath);
  } catch (const RecordingError& error) {
    std::cerr << "crunchlet: " << error.what() << '\n';
    return exit_status::kFailure;
  }

  SdlLibrary sdl;
  std::optional<Presenter> presenter;
  try {
    presenter.emplace();
  } catch (const NoDisplayError& error) {
    std::cerr << "crunchlet: " << error.what() << "; use --headless to run without a window\n";
    return exit_status::kFailure;
  }
  return play(*presenter, player, recorder);
}

}  // namespace crunchlet
