// The main thread's loop: events, keys, repeats, pictures and screenshots.
#include "host/sdl/sdl_window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "host/picture/save_screenshot.h"
#include "host/picture/write_snapshot.h"

namespace crunchlet {

namespace {

constexpr Nanos kNanosPerMilli = 1'000'000;
// The longest the loop sleeps without looking whether the game has ended, should a wake-up
// get lost on its way.
constexpr Nanos kLongestSleep = 100 * kNanosPerMilli;
// How long the title shows a notice (a screenshot's name), and how long a still mouse
// keeps its cursor.
constexpr Nanos kNoticeTime = 2 * kNanosPerSecond;
constexpr Nanos kCursorTime = 2 * kNanosPerSecond;

// The loop's own time, which runs on while the game is paused.
Nanos loopTime() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How long before a present the next picture is asked for: the game hands it over at its next
// look at the clock (one a Delay unit, one every 2 ms while it waits for a key).
constexpr Nanos kPictureLead = 3 * kNanosPerMilli / 2;

}  // namespace

WindowLoop::WindowLoop(Wiring wiring, Choices choices)
    : wiring_(wiring),
      choices_(std::move(choices)),
      gamepads_(choices_.padMappings),
      animation_(wiring.animation),
      lastMouseMove_(loopTime()) {
  applyLoudness();
  updateTitle(loopTime());
}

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
    Nanos now = loopTime();
    if (running_ && pictureDue(now)) present(now);
    takeScreenshotOnceShown();
    updateTitle(loopTime());
    updateCursor(loopTime());
  }
  if (animation_.recording()) toggleAnimation();
}

void WindowLoop::waitForEvents() {
  Nanos machineNow = wiring_.clock.now();
  Nanos now = loopTime();
  Nanos left = kLongestSleep;
  if (std::optional<Nanos> repeat = keyboard_.nextRepeat(); repeat && !paused()) {
    left = std::min(left, *repeat - machineNow);
  }
  if (lookForPicture_ || redraw_) left = std::min(left, nextPresent_ - now);
  if (std::optional<Nanos> change = nextTimedChange()) left = std::min(left, *change - now);
  left = std::max<Nanos>(left, 0);
  SDL_Event event;
  // SDL waits whole milliseconds: the last part of one is slept exactly, so that a present
  // keeps to its time, and the events come right after it.
  if (left < kNanosPerMilli) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    while (running_ && SDL_PollEvent(&event)) handle(event);
    return;
  }
  if (!SDL_WaitEventTimeout(&event, static_cast<int>(left / kNanosPerMilli))) return;
  handle(event);
  while (running_ && SDL_PollEvent(&event)) handle(event);
}

void WindowLoop::handle(const SDL_Event& event) {
  if (event.type == wiring_.wake.type) {
    lookForPicture_ = true;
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
    case SDL_MOUSEMOTION:
      lastMouseMove_ = loopTime();
      break;
    default:
      break;
  }
  if (auto action = keyboard_.onEvent(event, wiring_.clock.now())) onKeyboardAction(*action);
  for (const GamepadKeyChange& change : gamepads_.onEvent(event)) onPadKey(change);
}

void WindowLoop::onPadKey(const GamepadKeyChange& change) {
  if (!change.pressed) {
    keyboard_.letGo(change.physicalKey);
    return;
  }
  keyboard_.hold(change.physicalKey, change.key, wiring_.clock.now());
  giveKey(change.key);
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
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      redraw_ = true;
      setPaused(pausedByKey_, false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (choices_.pauseWhenInactive) setPaused(pausedByKey_, true);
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
    case KeyboardAction::Kind::kPause:
      setPaused(!paused(), false);
      break;
    case KeyboardAction::Kind::kToggleMute:
      choices_.mute = !choices_.mute;
      applyLoudness();
      break;
    case KeyboardAction::Kind::kAnimation:
      toggleAnimation();
      break;
  }
}

// A key pressed while 15 wait is lost, as on the keyboard; one pressed while paused too.
void WindowLoop::giveKey(Keystroke key) {
  if (paused()) {
    keyPressedWhilePaused_ = true;
    return;
  }
  if (wiring_.keysToGame) wiring_.keys.push(key);
}

// The machine's clock stops with the game: its waits, tones, tick and the key repeat all stand
// still until it goes on.
void WindowLoop::setPaused(bool byKey, bool byInactivity) {
  bool was = paused();
  pausedByKey_ = byKey;
  pausedByInactivity_ = byInactivity;
  if (paused() == was) return;
  if (paused()) {
    wiring_.clock.pause();
  } else {
    // A key pressed during the pause must not start repeating into the game.
    if (keyPressedWhilePaused_) keyboard_.releaseAll();
    keyPressedWhilePaused_ = false;
    wiring_.clock.resume();
  }
  updateTitle(loopTime());
}

void WindowLoop::applyLoudness() {
  wiring_.audio.setLoudness(choices_.mute ? 0.0f : static_cast<float>(choices_.volume) / kLoudest);
}

void WindowLoop::notify(const std::string& notice) {
  notice_ = notice;
  noticeUntil_ = loopTime() + kNoticeTime;
  updateTitle(loopTime());
}

// A notice first, then the pause, then what the animation says.
void WindowLoop::updateTitle(Nanos now) {
  std::string title = animationTitle_;
  if (!notice_.empty() && now < noticeUntil_) {
    title = std::string(ShownAnimation::kPlainTitle) + " - " + notice_;
  } else if (paused()) {
    title = std::string(ShownAnimation::kPlainTitle) + " - paused";
  }
  if (title == title_) return;
  title_ = title;
  wiring_.presenter.setTitle(title);
}

// The cursor is of no use to the game: out of the way in full screen, and in the window once
// the mouse has rested a moment.
void WindowLoop::updateCursor(Nanos now) {
  bool shown = !wiring_.presenter.fullscreen() && now - lastMouseMove_ < kCursorTime;
  if (shown == cursorShown_) return;
  cursorShown_ = shown;
  wiring_.presenter.showCursor(shown);
}

std::optional<Nanos> WindowLoop::nextTimedChange() const {
  std::optional<Nanos> next;
  if (!notice_.empty() && noticeUntil_ > loopTime()) next = noticeUntil_;
  if (cursorShown_) {
    Nanos hide = lastMouseMove_ + kCursorTime;
    next = next ? std::min(*next, hide) : hide;
  }
  return next;
}

void WindowLoop::deliverRepeats() {
  if (paused()) return;
  while (std::optional<Keystroke> key = keyboard_.repeatDue(wiring_.clock.now())) giveKey(*key);
}

bool WindowLoop::pictureDue(Nanos now) const {
  return (lookForPicture_ || redraw_) && now >= nextPresent_;
}

// Only a new picture is shown, or the old one again where the window needs it drawn.
void WindowLoop::present(Nanos now) {
  if (lookForPicture_) {
    std::optional<std::uint64_t> serial = wiring_.exchange.takeNewer(shown_);
    if (serial) shownSerial_ = *serial;
    lookForPicture_ = serial.has_value();
    if (!serial && !redraw_) return;
  }
  redraw_ = false;
  wiring_.presenter.show(shown_);
  animation_.shown(shown_, wiring_.clock.now());
  wiring_.exchange.shown(shownSerial_);

  // Showing waits for the refresh where the display allows it; elsewhere pictures keep to
  // the refresh rate by the clock.
  Nanos period = wiring_.presenter.framePeriod();
  if (wiring_.presenter.waitsForRefresh()) {
    nextPresent_ = loopTime() + period / 2;
  } else {
    nextPresent_ = now - nextPresent_ < period ? nextPresent_ + period : now + period;
  }
  // The game looks for the request on the machine's clock, which stands still while paused.
  wiring_.exchange.ask(wiring_.clock.now() + (nextPresent_ - kPictureLead - loopTime()));
}

// A picture the game has already handed over is shown first: the screenshot is of the
// screen as it stands when the key is pressed.
void WindowLoop::takeScreenshotOnceShown() {
  if (!screenshotWanted_ || wiring_.exchange.hasNewer()) return;
  screenshotWanted_ = false;
  try {
    std::filesystem::create_directories(choices_.screenshotFolder);
    std::filesystem::path path = saveScreenshot(shown_, choices_.screenshotFolder);
    std::fprintf(stderr, "crunchlet: screenshot %s\n", path.c_str());
    notify(path.filename().string());
  } catch (const SnapshotError& error) {
    std::fprintf(stderr, "crunchlet: %s\n", error.what());
    notify("no screenshot");
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "crunchlet: no screenshot: %s\n", error.what());
    notify("no screenshot");
  }
}

// The animation is of what the window shows, from the picture on the screen now.
void WindowLoop::toggleAnimation() {
  const bool wasRecording = animation_.recording();
  try {
    std::filesystem::create_directories(choices_.screenshotFolder);
    animationTitle_ = animation_.toggle(shown_, wiring_.clock.now());
    updateTitle(loopTime());
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "crunchlet: no animation: %s\n", error.what());
    return;
  } catch (const CaptureError& error) {
    animationTitle_ = ShownAnimation::kPlainTitle;
    updateTitle(loopTime());
    std::fprintf(stderr, "crunchlet: %s\n", error.what());
    return;
  }
  if (wasRecording)
    std::fprintf(stderr, "crunchlet: animation %s\n", animation_.path().filename().c_str());
}

}  // namespace crunchlet
