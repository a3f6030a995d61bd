// The main thread's loop: the game, events, keys, repeats, pictures and screenshots.
#include "host/sdl/sdl_window_loop.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "host/files/file_error.h"
#include "host/files/make_folder.h"
#include "host/picture/save_screenshot.h"
#include "host/picture/write_screenshot.h"
#include "host/run/program_output.h"

namespace crunchlet {

namespace {

constexpr Nanos kNanosPerMilli = 1'000'000;
// The longest the loop sleeps when neither the game nor the window has anything due sooner.
constexpr Nanos kLongestSleep = 100 * kNanosPerMilli;
constexpr const char* kNoRoomForTheAnimation = "no room for the animation";
// How often the title says anew where a replay stands as it plays.
constexpr Nanos kPlaceInterval = 250 * kNanosPerMilli;
// The loop's own time, which runs on while the game is paused.
Nanos loopTime() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

WindowLoop::WindowLoop(Wiring wiring, Choices choices)
    : wiring_(wiring),
      choices_(std::move(choices)),
      gamepads_(choices_.padMappings),
      schedule_(wiring_.run.exchange),
      animation_(wiring.animation),
      pause_(wiring_.run.clock),
      timeline_(wiring_.timeline, wiring_.host, pause_, wiring_.run.clock),
      timelineKeys_(timeline_, choices_.screenshotFolder),
      cursor_(loopTime()),
      keysToGame_(wiring.replay == nullptr) {
  if (wiring_.replay != nullptr) timeline_.watch(*wiring_.replay);
  if (wiring_.startFrom != nullptr) timeline_.load(*wiring_.startFrom);
  keys_.keepFromGame(!keysToGame_);
  applyLoudness();
  updateTitle(loopTime());
}

void WindowLoop::run() {
  schedule_.start();
  while (running_ && !wiring_.game.ended()) {
    waitForEvents();
    if (wiring_.endSignals.arrived()) close();
    deliverRepeats();
    driveGame();
    takeKeysOnceTheScriptRunsOut();
    if (fastestRepeat_ != wiring_.host.wantsFastestRepeat()) {
      fastestRepeat_ = !fastestRepeat_;
      keys_.repeat().setTiming(fastestRepeat_ ? kFastestRepeat : kPowerOnRepeat);
    }
    Nanos now = loopTime();
    if (running_) {
      if (const Picture* picture = schedule_.due(now)) present(*picture, now);
    }
    takeScreenshotOnceShown();
    updatePlace(loopTime());
    updateTitle(loopTime());
    updateCursor(loopTime());
  }
  if (animation_.recording()) toggleAnimation();
}

// While the timeline scrubs, it moves the game itself.
void WindowLoop::driveGame() {
  if (!running_ || wiring_.game.ended()) return;
  if (timelineKeys_.scrubbing()) {
    tell(timelineKeys_.scrubOn(loopTime()));
    return;
  }
  if (wiring_.host.mayGoOn()) {
    wiring_.game.resume();
    timeline_.afterResume();
  }
  wiring_.ahead.update(wiring_.game);
}

void WindowLoop::waitForEvents() {
  Nanos machineNow = wiring_.run.clock.now();
  Nanos now = loopTime();
  Nanos left = kLongestSleep;
  if (std::optional<Nanos> repeat = keys_.repeat().nextDue(); repeat && !pause_.paused()) {
    left = std::min(left, *repeat - machineNow);
  }
  if (std::optional<Nanos> present = schedule_.nextPresent()) left = std::min(left, *present - now);
  if (std::optional<Nanos> change = nextTimedChange()) left = std::min(left, *change - now);
  if (!wiring_.game.ended()) left = std::min(left, wiring_.host.restLeft());
  // A scrub moves the game on at every refresh.
  if (timelineKeys_.scrubbing()) left = std::min(left, wiring_.presenter.framePeriod());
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
    schedule_.pictureOffered();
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
      redrawWhole();
      break;
    case SDL_MOUSEMOTION:
      cursor_.mouseMoved(loopTime());
      break;
    default:
      break;
  }
  if (auto action = keyboard_.onEvent(event)) onKeyboardAction(*action);
  for (const GamepadKeyChange& change : gamepads_.onEvent(event)) onPadKey(change);
}

void WindowLoop::onPadKey(const GamepadKeyChange& change) {
  if (change.pressed) {
    press(change.physicalKey, change.key);
  } else {
    keys_.release(change.physicalKey);
  }
}

void WindowLoop::close() {
  wiring_.host.stop();
  running_ = false;
}

void WindowLoop::onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      wiring_.presenter.keepWithinLargestSize();
      redrawWhole();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      redrawWhole();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      redrawWhole();
      pauseChanged(pause_.setInactive(false));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The keys held now are let go where the window no longer hears it.
      keys_.releaseAll();
      timelineKeys_.stopScrub();
      if (choices_.pauseWhenInactive) pauseChanged(pause_.setInactive(true));
      break;
    default:
      break;
  }
}

void WindowLoop::onKeyboardAction(const KeyboardAction& action) {
  if (action.letGo) {
    if (action.windowAction) {
      onTimelineKey(*action.windowAction, true);
    } else {
      keys_.release(action.physicalKey);
    }
    return;
  }
  if (!action.windowAction) {
    press(action.physicalKey, action.key);
    return;
  }
  switch (*action.windowAction) {
    case WindowAction::kToggleFullscreen:
      wiring_.presenter.toggleFullscreen();
      break;
    case WindowAction::kScreenshot:
      screenshotWanted_ = true;
      break;
    case WindowAction::kPause:
      timelineKeys_.stopScrub();
      pauseChanged(pause_.pressPauseKey());
      break;
    case WindowAction::kToggleMute:
      choices_.mute = !choices_.mute;
      applyLoudness();
      notify(choices_.mute ? "sound off" : "sound on, volume " + std::to_string(choices_.volume));
      break;
    case WindowAction::kAnimation:
      toggleAnimation();
      break;
    default:
      onTimelineKey(*action.windowAction, false);
      break;
  }
}

void WindowLoop::onTimelineKey(WindowAction action, bool letGo) {
  if (letGo) {
    if (std::optional<TimelineKeys::Told> told = timelineKeys_.letGo(action)) tell(*told);
    return;
  }
  const TimelineKeys::Before first = timelineKeys_.before(action, pause_.paused());
  if (first.letKeysGo) keys_.releaseAll();
  if (first.pause) pauseChanged(pause_.pressPauseKey());
  if (std::optional<TimelineKeys::Told> told = timelineKeys_.press(action, loopTime())) {
    tell(*told);
  }
  takeKeysOnceTheScriptRunsOut();
}

void WindowLoop::tell(const TimelineKeys::Told& told) {
  if (!told.logged.empty()) reportProblem(told.logged);
  if (told.failed) {
    tellFailure(told.notice);
  } else {
    notify(told.notice);
  }
}

void WindowLoop::press(int physicalKey, Keystroke key) {
  takeKeysOnceTheScriptRunsOut();
  keys_.press(physicalKey, key, wiring_.run.clock.now(), wiring_.host.machine().keyboard());
}

// A replay that runs out of lines is watched up to there and played on from there; one that a
// save loaded put an end to is played on from the save.
void WindowLoop::takeKeysOnceTheScriptRunsOut() {
  if (keysToGame_) return;
  if (wiring_.host.scriptRanOut()) {
    timeline_.handOver();
    notify(kHandOverNotice, kHandOverNoticeTime);
  } else if (timeline_.replaying()) {
    return;
  }
  keysToGame_ = true;
  keys_.keepFromGame(false);
  title_.setPlace("");
}

void WindowLoop::pauseChanged(PauseChange change) {
  if (change == PauseChange::kNone) return;
  keys_.pauseChanged(change);
  updateTitle(loopTime());
}

void WindowLoop::applyLoudness() {
  wiring_.audio.setLoudness(loudnessShare(choices_.volume, choices_.mute));
}

void WindowLoop::notify(const std::string& notice, Nanos lasting) {
  title_.notify(notice, loopTime(), lasting);
  updateTitle(loopTime());
}

// On standard error and in the window, in the same words.
void WindowLoop::tellFailure(const std::string& failure) {
  reportProblem(failure);
  notify(failure);
}

// The overlay is drawn at a show: a still picture is shown again for it.
void WindowLoop::updateTitle(Nanos now) {
  if (std::optional<std::string> title = title_.changed(now, pause_.paused())) {
    wiring_.presenter.setTitle(*title);
  }
  if (std::optional<std::string> overlay = title_.overlayChanged(now, pause_.paused())) {
    wiring_.presenter.setNotice(*overlay);
    schedule_.redrawNeeded();
  }
}

void WindowLoop::updatePlace(Nanos now) {
  if (!timeline_.replaying() || (now - placeSaidAt_ < kPlaceInterval && !pause_.paused())) return;
  placeSaidAt_ = now;
  title_.setPlace(timelineKeys_.place());
}

void WindowLoop::updateCursor(Nanos now) {
  if (std::optional<bool> shown = cursor_.changed(now, wiring_.presenter.fullscreen())) {
    wiring_.presenter.showCursor(*shown);
  }
}

std::optional<Nanos> WindowLoop::nextTimedChange() const {
  std::optional<Nanos> next = title_.nextChange(loopTime());
  if (std::optional<Nanos> hide = cursor_.nextChange())
    next = next ? std::min(*next, *hide) : *hide;
  return next;
}

void WindowLoop::deliverRepeats() {
  keys_.typeRepeatsDue(wiring_.run.clock.now(), wiring_.host.machine().keyboard());
}

// The display lost what the window showed: all of it is drawn again, with the picture shown.
void WindowLoop::redrawWhole() {
  wiring_.presenter.redrawWhole();
  schedule_.redrawNeeded();
}

void WindowLoop::present(const Picture& picture, Nanos now) {
  wiring_.presenter.show(picture);
  try {
    animation_.shown(picture, wiring_.run.clock.now());
  } catch (const CaptureError& error) {
    animationFailed(error);
  }
  schedule_.presented(now, loopTime(),
                      {wiring_.presenter.framePeriod(), wiring_.presenter.waitsForRefresh()},
                      wiring_.run.clock.now());
}

// A picture the game has already handed over is shown first: the screenshot is of the
// screen as it stands when the key is pressed. Shown ahead of the game, it is of the game as it
// stands instead, the picture a replay of its recording or a save made now gives there.
void WindowLoop::takeScreenshotOnceShown() {
  if (!screenshotWanted_ || wiring_.run.exchange.hasNewer()) return;
  screenshotWanted_ = false;
  try {
    makeFolder(choices_.screenshotFolder);
    const Screen& game = wiring_.host.machine().screen();
    std::filesystem::path path = saveScreenshot(
        wiring_.ahead.showsAhead() ? Picture{game.pixels(), game.palette()} : schedule_.shown(),
        choices_.screenshotFolder);
    reportProblem("screenshot " + path.string());
    notify("saved " + path.filename().string());
  } catch (const ScreenshotError& error) {
    tellFailure(error.what());
  } catch (const FileError& error) {
    tellFailure(std::string("no screenshot: ") + error.what());
  }
}

// The animation is of what the window shows, from the picture on the screen now.
void WindowLoop::toggleAnimation() {
  const bool wasRecording = animation_.recording();
  try {
    if (!wasRecording) makeFolder(choices_.screenshotFolder);
    title_.setAnimationTitle(animation_.toggle(schedule_.shown(), wiring_.run.clock.now()));
  } catch (const FileError& error) {
    tellFailure(std::string("no animation: ") + error.what());
    return;
  } catch (const CaptureError& error) {
    animationFailed(error);
    return;
  }
  const std::string name = animation_.path().filename().string();
  notify((wasRecording ? "saved " : "recording ") + name);
  if (wasRecording) reportProblem("animation " + name);
}

// As a screenshot that fails: the player is told, and the game goes on. A full disk or the
// file-size limit is what stops an animation, which grows while it runs; standard error keeps
// the whole reason.
void WindowLoop::animationFailed(const CaptureError& error) {
  title_.setAnimationTitle(ShownAnimation::kPlainTitle);
  reportProblem(std::string(kNoRoomForTheAnimation) + ": " + error.what());
  notify(kNoRoomForTheAnimation);
}

}  // namespace crunchlet
