// The page's way into the game: the program's start, and the functions the page calls.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "host/video/screen_placement.h"
#include "host/video/shown_colour_map.h"
#include "host/web/web_replay.h"
#include "host/web/web_session.h"

using crunchlet::Nanos;
using crunchlet::WebSession;

namespace {

// The page's own code (web/page.js) answers these.
EM_JS(void, pageSessionStarted, (WebSession * session), { Module.sessionStarted(session); });
EM_JS(void, pageRunEnded, (int status), { Module.runEnded(status); });
EM_JS(void, pageReplayShot,
      (const char* path, const std::uint8_t* pixels, const std::uint8_t* colours),
      { Module.replayShot(UTF8ToString(path), pixels, colours); });

Nanos toNanos(double ms) {
  return static_cast<Nanos>(ms * 1e6);
}

crunchlet::Keystroke keystrokeOf(int character, int scanCode) {
  return {static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scanCode)};
}

}  // namespace

extern "C" {

// The page's timer: goes on with the game; returns the ms until the page should call again.
EMSCRIPTEN_KEEPALIVE double crunchlet_wake(WebSession* session) {
  return static_cast<double>(session->wake()) / 1e6;
}
EMSCRIPTEN_KEEPALIVE void crunchlet_key_down(WebSession* session, int physicalKey, int character,
                                             int scanCode) {
  session->keyDown(physicalKey, keystrokeOf(character, scanCode));
}
EMSCRIPTEN_KEEPALIVE void crunchlet_key_up(WebSession* session, int physicalKey) {
  session->keyUp(physicalKey);
}
EMSCRIPTEN_KEEPALIVE void crunchlet_release_keys(WebSession* session) {
  session->releaseKeys();
}
EMSCRIPTEN_KEEPALIVE void crunchlet_pad_button(WebSession* session, int button, int down) {
  session->padButton(static_cast<crunchlet::PadButton>(button), down != 0);
}
EMSCRIPTEN_KEEPALIVE void crunchlet_pad_stick(WebSession* session, int x, int y) {
  session->padStick(x, y);
}
// Both return whether the game is paused now.
EMSCRIPTEN_KEEPALIVE int crunchlet_press_pause(WebSession* session) {
  return session->pressPauseKey() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int crunchlet_set_inactive(WebSession* session, int inactive) {
  return session->setInactive(inactive != 0) ? 1 : 0;
}
// The tab's title when it changed, else null; `nowMs` on the page's clock. Valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* crunchlet_title(WebSession* session, double nowMs) {
  const std::optional<std::string>& title = session->title(toNanos(nowMs));
  return title ? title->c_str() : nullptr;
}
EMSCRIPTEN_KEEPALIVE void crunchlet_notify(WebSession* session, const char* notice, double nowMs) {
  session->notify(notice, toNanos(nowMs));
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* crunchlet_present(WebSession* session) {
  return session->present();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* crunchlet_shown_pixels(WebSession* session) {
  return session->shownPixels().data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* crunchlet_shown_colours(WebSession* session) {
  return session->shownColours().data();
}
EMSCRIPTEN_KEEPALIVE void crunchlet_fill_audio(WebSession* session, float* samples, int frames,
                                               int sampleRate) {
  session->fillAudio({samples, static_cast<std::size_t>(frames)}, sampleRate);
}
EMSCRIPTEN_KEEPALIVE void crunchlet_restart(WebSession* session) {
  session->restart();
}
// Turns the fix of that name (as key scripts name it) on or off from the next run on.
EMSCRIPTEN_KEEPALIVE void crunchlet_set_fix(WebSession* session, const char* name, int on) {
  if (const std::optional<crunchlet::Fix> fix = crunchlet::fixNamed(name)) {
    session->setFix(*fix, on != 0);
  }
}
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* crunchlet_recording(WebSession* session) {
  return session->recording().c_str();
}
// Replays the script in real time; null, or the message of why it cannot.
EMSCRIPTEN_KEEPALIVE const char* crunchlet_play_script(WebSession* session, const char* text,
                                                       const char* name) {
  const std::optional<std::string>& fault = session->playScript(text, name);
  return fault ? fault->c_str() : nullptr;
}
// Replays the script on the headless rules, each shot to the page; returns the exit status and
// puts the play frames and the virtual clock's ms at the end in `out`.
EMSCRIPTEN_KEEPALIVE int crunchlet_replay(const char* text, const char* name, double* out) {
  const crunchlet::ReplayOutcome outcome = crunchlet::replayScript(
      text, name,
      [](const crunchlet::Pixels& pixels, const crunchlet::Palette& palette,
         const std::string& path) {
        const crunchlet::ShownColourMap colours = crunchlet::shownColourMapOf(palette);
        pageReplayShot(path.c_str(), pixels.data(), colours.data());
      });
  out[0] = static_cast<double>(outcome.playFrames);
  out[1] = static_cast<double>(outcome.clock) / 1e6;
  return outcome.status;
}

// Where the screen goes on a canvas of width x height in the scaling mode (0 sharp, 1 integer,
// 2 nearest), as the window places it: `out` takes prescale x and y, the destination's x, y,
// width and height, and whether the stretch is smoothed.
EMSCRIPTEN_KEEPALIVE void crunchlet_place_screen(int mode, int width, int height, int* out) {
  const crunchlet::ScreenPlacement placement = crunchlet::placeScreen(
      static_cast<crunchlet::ScalingMode>(mode), crunchlet::Aspect::kFourThree, {width, height});
  const crunchlet::PixelRect& to = placement.destination;
  const int values[] = {placement.prescaleX, placement.prescaleY,       to.x, to.y, to.width,
                        to.height,           placement.smoothed ? 1 : 0};
  std::copy(std::begin(values), std::end(values), out);
}
// The state of the run under way, for the page's tests and figures: `out` takes the machine's
// clock in ms, whether it is paused, the play frames and the keyboard reads.
EMSCRIPTEN_KEEPALIVE void crunchlet_run_state(WebSession* session, double* out) {
  const WebSession::RunState state = session->runState();
  out[0] = static_cast<double>(state.clock) / 1e6;
  out[1] = state.paused ? 1 : 0;
  out[2] = static_cast<double>(state.playFrames);
  out[3] = static_cast<double>(state.keyboardReads);
}

}  // extern "C"

// The session lives as long as the page: main returns to the browser, whose timers wake it.
int main() {
  auto session = std::make_unique<WebSession>(pageRunEnded);
  pageSessionStarted(session.release());
}
