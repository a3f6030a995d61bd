// The main thread's loop, which runs the game in the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/game_run.h"
#include "host/capture/shown_animation.h"
#include "host/clock/pause_state.h"
#include "host/hand_over/present_schedule.h"
#include "host/input/cursor_timer.h"
#include "host/input/player_keys.h"
#include "host/run/live_run.h"
#include "host/run/live_timeline.h"
#include "host/run/run_ahead.h"
#include "host/run/timeline_keys.h"
#include "host/run/windowed_game_host.h"
#include "host/sdl/end_signals.h"
#include "host/sdl/sdl_audio_output.h"
#include "host/sdl/sdl_gamepads.h"
#include "host/sdl/sdl_keyboard_input.h"
#include "host/sdl/sdl_presenter.h"
#include "host/settings/settings.h"
#include "host/video/window_title.h"

namespace crunchlet {

// A picture handed over wakes the loop through SDL's queue with one user event type.
struct WindowWakeEvent {
  Uint32 type;
};

// The main thread while the game runs: the game itself, resumed whenever it may go on, the
// window's events, the keys (with their repeat) and the pictures. The loop rests until the
// first of the game's rest, the next present and the next event. A picture is made only when
// the game has handed over a new one, at most one per display refresh, so a still screen costs
// next to nothing.
class WindowLoop {
 public:
  struct Wiring {
    Presenter& presenter;
    LiveRun& run;
    WindowedGameHost& host;
    GameRun& game;       // started, on the host's machine, handed back before its first read
    Timeline& timeline;  // the game's
    RunAhead& ahead;     // made before the game started on the host
    WindowWakeEvent wake;
    EndSignals& endSignals;
    ScriptPlayer* replay;  // the key script that plays the game, if any, until it runs out
    const KeyScriptFile* startFrom;  // a saved game it starts from, if any
    AudioOutput& audio;
    ShownAnimation& animation;  // Ctrl+F12's, in the screenshot folder
  };
  // What the player chose for this run.
  struct Choices {
    bool pauseWhenInactive = true;
    std::filesystem::path screenshotFolder;
    int volume = kLoudest;
    bool mute = false;
    std::optional<std::filesystem::path> padMappings;  // a gamecontrollerdb.txt
  };
  WindowLoop(Wiring wiring, Choices choices);

  // Returns when the game has ended, or when the window was closed (the host is then stopped,
  // and the game leaves from its wait once it is resumed).
  void run();

 private:
  void waitForEvents();
  // Goes on with the game if it may, until it hands the thread back again.
  void driveGame();
  void handle(const SDL_Event& event);
  // The run ends as if the window's close button were pressed.
  void close();
  void onWindowEvent(const SDL_WindowEvent& event);
  void onKeyboardAction(const KeyboardAction& action);
  // A key of the game's timeline pressed, or let go.
  void onTimelineKey(WindowAction action, bool letGo);
  void tell(const TimelineKeys::Told& told);
  void onPadKey(const GamepadKeyChange& change);
  void press(int physicalKey, Keystroke key);
  void deliverRepeats();
  void redrawWhole();
  void present(const Picture& picture, Nanos now);
  // While a replay plays: where it stands, in the title now and then.
  void updatePlace(Nanos now);
  void takeScreenshotOnceShown();
  void toggleAnimation();
  // The animation going on could not be written and is over.
  void animationFailed(const CaptureError& error);
  void pauseChanged(PauseChange change);
  void applyLoudness();
  void takeKeysOnceTheScriptRunsOut();
  void notify(const std::string& notice, Nanos lasting = kNoticeTime);
  void tellFailure(const std::string& failure);
  void updateTitle(Nanos now);
  void updateCursor(Nanos now);
  // The next moment the title or the cursor changes by itself, if any.
  std::optional<Nanos> nextTimedChange() const;

  Wiring wiring_;
  Choices choices_;
  KeyboardInput keyboard_;
  Gamepads gamepads_;
  bool fastestRepeat_ = false;
  PresentSchedule schedule_;  // on the loop's own clock, which a pause does not stop
  bool screenshotWanted_ = false;
  ShownAnimation& animation_;
  bool running_ = true;
  PauseState pause_;
  PlayerKeys keys_{pause_};
  LiveTimeline timeline_;
  TimelineKeys timelineKeys_;
  Nanos placeSaidAt_ = 0;
  WindowTitle title_;
  CursorTimer cursor_;
  bool keysToGame_;  // the player's keys reach the game
};

}  // namespace crunchlet
