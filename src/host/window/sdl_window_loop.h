// The main thread's loop while the game runs in the window.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "host/capture/shown_animation.h"
#include "host/picture/picture_exchange.h"
#include "host/window/end_signals.h"
#include "host/window/run_clock.h"
#include "host/window/sdl_keyboard_input.h"
#include "host/window/sdl_presenter.h"
#include "host/window/windowed_game_host.h"
#include "platform/key_queue.h"

namespace crunchlet {

// The game thread wakes the main thread through SDL's queue with one user event type.
struct WindowWakeEvent {
  Uint32 type;
};

// The main thread while the game runs: the window's events, the keys (with their repeat) and
// the pictures. A picture is made only when the game has handed over a new one, at most one
// per display refresh, so a still screen costs next to nothing.
class WindowLoop {
 public:
  struct Wiring {
    Presenter& presenter;
    PictureExchange& exchange;
    const WindowedGameHost& host;
    KeyQueue& keys;
    const RunClock& clock;
    WindowWakeEvent wake;
    const std::atomic<bool>& gameEnded;
    EndSignals& endSignals;
    bool keysToGame;  // false while a key script plays the game
  };
  explicit WindowLoop(Wiring wiring) : wiring_(wiring) {}

  // Returns when the game has ended, or when the window was closed (the exchange is then
  // closed, which makes the game thread leave).
  void run();

 private:
  void waitForEvents();
  void handle(const SDL_Event& event);
  // The run ends as if the window's close button were pressed.
  void close();
  void onWindowEvent(const SDL_WindowEvent& event);
  void onKeyboardAction(const KeyboardAction& action);
  void giveKey(Keystroke key);
  void deliverRepeats();
  bool pictureDue(Nanos now) const;
  void present(Nanos now);
  void takeScreenshotOnceShown();
  void toggleAnimation();

  Wiring wiring_;
  KeyboardInput keyboard_;
  bool fastestRepeat_ = false;
  Picture shown_;
  std::uint64_t shownSerial_ = 0;
  bool pictureReady_ = false;
  bool redraw_ = false;
  bool screenshotWanted_ = false;
  ShownAnimation animation_{std::filesystem::current_path()};
  Nanos nextPresent_ = 0;
  bool running_ = true;
};

}  // namespace crunchlet
