// The main thread's loop: events, keys, repeats, pictures and screenshots.
#include "host/window/sdl_window_loop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "host/picture/save_screenshot.h"
#include "host/picture/write_snapshot.h"

namespace crunchlet {

namespace {

constexpr Nanos kNanosPerMilli = 1'000'000;
// The longest the loop sleeps without looking whether the game has ended, should a wake-up
// get lost on its way.
constexpr Nanos kLongestSleep = 100 * kNanosPerMilli;
// How long before a present the next picture is asked for: the game hands it over at its next
// look at the clock (one a Delay unit, one every 2 ms while it waits for a key).
constexpr Nanos kPictureLead = 3 * kNanosPerMilli / 2;

}  // namespace

void WindowLoop::run() {
  wiring_.exchange.ask(0);
  while (running_ && !wiring_.gameEnded) {
    waitForEvents();
    if (wiring_.endSignals.arrived()) close();
    if (!fastestRepeat_ && wiring_.host.wantsFastestRepeat()) {
      fastestRepeat_ = true;
      keyboard_.useFastestRepeat();
    }
    deliverRepeats();
    Nanos now = wiring_.clock.now();
    if (running_ && pictureDue(now)) present(now);
    takeScreenshotOnceShown();
  }
  if (animation_.recording()) toggleAnimation();
}

void WindowLoop::waitForEvents() {
  Nanos now = wiring_.clock.now();
  Nanos wake = std::min(keyboard_.nextRepeat().value_or(now + kLongestSleep), now + kLongestSleep);
  if (pictureReady_ || redraw_) wake = std::min(wake, nextPresent_);
  Nanos left = std::max<Nanos>(wake - now, 0);
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event,
                            static_cast<int>((left + kNanosPerMilli - 1) / kNanosPerMilli))) {
    return;
  }
  handle(event);
  while (running_ && SDL_PollEvent(&event)) handle(event);
}

void WindowLoop::handle(const SDL_Event& event) {
  if (event.type == wiring_.wake.type) {
    pictureReady_ = true;
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      close();
      return;
    case SDL_WINDOWEVENT:
      onWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redraw_ = true;
      break;
    default:
      break;
  }
  if (auto action = keyboard_.onEvent(event, wiring_.clock.now())) onKeyboardAction(*action);
}

void WindowLoop::close() {
  wiring_.exchange.close();
  running_ = false;
}

void WindowLoop::onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      wiring_.presenter.keepWithinLargestSize();
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

void WindowLoop::onKeyboardAction(const KeyboardAction& action) {
  switch (action.kind) {
    case KeyboardAction::Kind::kKeystroke:
      giveKey(action.key);
      break;
    case KeyboardAction::Kind::kToggleFullscreen:
      wiring_.presenter.toggleFullscreen();
      break;
    case KeyboardAction::Kind::kSnapshot:
      screenshotWanted_ = true;
      break;
    case KeyboardAction::Kind::kAnimation:
      toggleAnimation();
      break;
  }
}

// A key pressed while 15 wait is lost, as on the keyboard.
void WindowLoop::giveKey(Keystroke key) {
  if (wiring_.keysToGame) wiring_.keys.push(key);
}

void WindowLoop::deliverRepeats() {
  while (std::optional<Keystroke> key = keyboard_.repeatDue(wiring_.clock.now())) giveKey(*key);
}

bool WindowLoop::pictureDue(Nanos now) const {
  return (pictureReady_ || redraw_) && now >= nextPresent_;
}

void WindowLoop::present(Nanos now) {
  if (pictureReady_) {
    if (std::optional<std::uint64_t> serial = wiring_.exchange.takeNewer(shown_)) {
      shownSerial_ = *serial;
    }
    pictureReady_ = false;
  }
  redraw_ = false;
  wiring_.presenter.show(shown_);
  animation_.shown(shown_, now);
  wiring_.exchange.shown(shownSerial_);

  // Showing waits for the refresh where the display allows it; elsewhere pictures keep to
  // the refresh rate by the clock.
  Nanos period = wiring_.presenter.framePeriod();
  if (wiring_.presenter.waitsForRefresh()) {
    nextPresent_ = wiring_.clock.now() + period / 2;
  } else {
    nextPresent_ = now - nextPresent_ < period ? nextPresent_ + period : now + period;
  }
  wiring_.exchange.ask(nextPresent_ - kPictureLead);
}

// A picture the game has already handed over is shown first: the screenshot is of the
// screen as it stands when the key is pressed.
void WindowLoop::takeScreenshotOnceShown() {
  if (!screenshotWanted_ || pictureReady_) return;
  screenshotWanted_ = false;
  try {
    std::filesystem::path path = saveScreenshot(shown_, std::filesystem::current_path());
    std::fprintf(stderr, "crunchlet: screenshot %s\n", path.filename().c_str());
  } catch (const SnapshotError& error) {
    std::fprintf(stderr, "crunchlet: %s\n", error.what());
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "crunchlet: no screenshot: %s\n", error.what());
  }
}

// The animation is of what the window shows, from the picture on the screen now.
void WindowLoop::toggleAnimation() {
  const bool wasRecording = animation_.recording();
  try {
    wiring_.presenter.setTitle(animation_.toggle(shown_, wiring_.clock.now()));
  } catch (const CaptureError& error) {
    wiring_.presenter.setTitle(ShownAnimation::kPlainTitle);
    std::fprintf(stderr, "crunchlet: %s\n", error.what());
    return;
  }
  if (wasRecording)
    std::fprintf(stderr, "crunchlet: animation %s\n", animation_.path().filename().c_str());
}

}  // namespace crunchlet
