// The page's way into the game: the program's start, and the functions the page calls.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "host/input/window_keys.h"
#include "host/script/key_script.h"
#include "host/settings/settings.h"
#include "host/video/screen_placement.h"
#include "host/video/shown_colour_map.h"
#include "host/web/browser_keys.h"
#include "host/web/json_text.h"
#include "host/web/pad_button_names.h"
#include "host/web/page_settings.h"
#include "host/web/web_replay.h"
#include "host/web/web_session.h"

using crunchlet::Nanos;
using crunchlet::WebSession;

namespace {

// The page's own code (page/page.js) answers these.
EM_JS(void, pageSessionStarted, (WebSession * session), { Module.sessionStarted(session); });
EM_JS(void, pageRunEnded, (int status, bool replayEnded),
      { Module.runEnded(status, replayEnded); });
EM_JS(void, pageReplayShot,
      (const char* path, const std::uint8_t* pixels, const std::uint8_t* colours),
      { Module.replayShot(UTF8ToString(path), pixels, colours); });

// The page's names of the game's timeline's keys and buttons.
std::optional<crunchlet::WindowAction> timelineActionNamed(std::string_view name) {
  using crunchlet::WindowAction;
  constexpr std::array<std::pair<std::string_view, WindowAction>, 5> kNamed{{
      {"rewind", WindowAction::kRewind},
      {"step", WindowAction::kStep},
      {"seekBack", WindowAction::kSeekBack},
      {"seekOn", WindowAction::kSeekOn},
      {"fastForward", WindowAction::kFastForward},
  }};
  for (const auto& [named, action] : kNamed) {
    if (named == name) return action;
  }
  return std::nullopt;
}

Nanos toNanos(double ms) {
  return static_cast<Nanos>(ms * 1e6);
}

// A text the page reads and frees (with _free) once read.
char* handedToPage(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

crunchlet::JsonObject placed(const crunchlet::PixelRect& rect) {
  crunchlet::JsonObject json;
  json.add("x", rect.x).add("y", rect.y).add("width", rect.width).add("height", rect.height);
  return json;
}

}  // namespace

extern "C" {

// At each animation frame: goes on with the game up to the clock's time; returns the ms the
// page may leave it when no frame comes sooner.
EMSCRIPTEN_KEEPALIVE double crunchlet_advance(WebSession* session) {
  return static_cast<double>(session->advance()) / 1e6;
}
// Whether the key the browser names `key` is one the page gives the game.
EMSCRIPTEN_KEEPALIVE int crunchlet_is_game_key(const char* key) {
  return crunchlet::keystrokeOfBrowserKey(key) ? 1 : 0;
}
// The key the browser names `key` pressed; whether it is one the game takes.
EMSCRIPTEN_KEEPALIVE int crunchlet_key_down(WebSession* session, int physicalKey, const char* key) {
  const std::optional<crunchlet::Keystroke> stroke = crunchlet::keystrokeOfBrowserKey(key);
  if (stroke) session->keyDown(physicalKey, *stroke);
  return stroke ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void crunchlet_key_up(WebSession* session, int physicalKey) {
  session->keyUp(physicalKey);
}
EMSCRIPTEN_KEEPALIVE void crunchlet_release_keys(WebSession* session) {
  session->releaseKeys();
}
// The controller's button the page names `button` (see padButtonNamed) held down or let go.
EMSCRIPTEN_KEEPALIVE void crunchlet_pad_button(WebSession* session, const char* button, int down) {
  if (const std::optional<crunchlet::PadButton> named = crunchlet::padButtonNamed(button)) {
    session->padButton(*named, down != 0);
  }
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
// At each animation frame: the newest picture as RGBA, when there is one newer than the shown
// one, else null; valid until the game goes on.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* crunchlet_present(WebSession* session) {
  return session->present();
}
// The bands of rows that picture changed: their number, and each band's first row and the row
// after its last, two ints a band.
EMSCRIPTEN_KEEPALIVE int crunchlet_changed_band_count(WebSession* session) {
  return static_cast<int>(session->changedRows().size());
}
EMSCRIPTEN_KEEPALIVE const int* crunchlet_changed_bands(WebSession* session) {
  static_assert(sizeof(crunchlet::RowSpan) == 2 * sizeof(int));
  return reinterpret_cast<const int*>(session->changedRows().data());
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
// Shows the runs from the next on `frames` game frames ahead of themselves.
EMSCRIPTEN_KEEPALIVE void crunchlet_set_run_ahead(WebSession* session, int frames) {
  session->setRunAhead(std::clamp(frames, 0, crunchlet::kMostRunAheadFrames));
}
// The timeline's key or button the page names `action` (see timelineActionNamed) pressed or
// let go.
EMSCRIPTEN_KEEPALIVE void crunchlet_timeline_key(WebSession* session, const char* action,
                                                 int letGo) {
  if (const std::optional<crunchlet::WindowAction> named = timelineActionNamed(action)) {
    session->timelineKey(*named, letGo != 0);
  }
}
EMSCRIPTEN_KEEPALIVE void crunchlet_seek_to(WebSession* session, double read) {
  session->seekTo(static_cast<long>(read));
}
// The game as it stands as a key script, for the page to keep and free.
EMSCRIPTEN_KEEPALIVE char* crunchlet_saved_game(WebSession* session) {
  return handedToPage(session->savedGame());
}
// Loads the save of `length` bytes; null, or the message of why it cannot, for the page to
// read and free.
EMSCRIPTEN_KEEPALIVE char* crunchlet_load_save(WebSession* session, const char* text, int length,
                                               const char* name) {
  const std::optional<std::string> fault =
      session->loadSave(std::string(text, static_cast<std::size_t>(length)), name);
  return fault ? handedToPage(*fault) : nullptr;
}
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* crunchlet_recording(WebSession* session) {
  return session->recording().c_str();
}
// Replays the script of `length` bytes (a NUL among them is a byte like any) in real time;
// null, or the message of why it cannot.
EMSCRIPTEN_KEEPALIVE const char* crunchlet_play_script(WebSession* session, const char* text,
                                                       int length, const char* name) {
  const std::optional<std::string>& fault =
      session->playScript(std::string(text, static_cast<std::size_t>(length)), name);
  return fault ? fault->c_str() : nullptr;
}
// Replays the script of `length` bytes on the headless rules, each shot to the page; returns
// a JSON object of the exit status, the play frames and the virtual clock's ms at the end.
EMSCRIPTEN_KEEPALIVE char* crunchlet_replay(const char* text, int length, const char* name) {
  const crunchlet::ReplayOutcome outcome = crunchlet::replayScript(
      std::string(text, static_cast<std::size_t>(length)), name,
      [](const crunchlet::Pixels& pixels, const crunchlet::Palette& palette,
         const std::string& path) {
        const crunchlet::ShownColourMap colours = crunchlet::shownColourMapOf(palette);
        pageReplayShot(path.c_str(), pixels.data(), colours.data());
      });
  crunchlet::JsonObject json;
  json.add("status", outcome.status)
      .add("playFrames", static_cast<double>(outcome.playFrames))
      .add("clock", static_cast<double>(outcome.clock) / 1e6);
  return handedToPage(json.text());
}

// Where the screen goes on a canvas of width x height in the scaling mode named `mode`, as the
// window places it: a JSON object of the prescale, the destination and whether the stretch is
// smoothed. An unknown mode is the default.
EMSCRIPTEN_KEEPALIVE char* crunchlet_place_screen(const char* mode, int width, int height) {
  const crunchlet::ScreenPlacement placement = crunchlet::placeScreen(
      crunchlet::scalingModeNamed(mode).value_or(crunchlet::Settings{}.scaling),
      crunchlet::Aspect::kFourThree, {width, height});
  crunchlet::JsonObject json = placed(placement.destination);
  json.add("prescaleX", placement.prescaleX)
      .add("prescaleY", placement.prescaleY)
      .add("smoothed", placement.smoothed);
  return handedToPage(json.text());
}
// The overlay (see WebSession::overlay) when it changed at `nowMs` on the page's clock: a JSON
// object of its width and height (0 for none), its RGBA pixels from crunchlet_overlay_pixels;
// else null.
EMSCRIPTEN_KEEPALIVE char* crunchlet_overlay(WebSession* session, double nowMs) {
  const WebSession::Overlay* overlay = session->overlay(toNanos(nowMs));
  if (overlay == nullptr) return nullptr;
  crunchlet::JsonObject json;
  json.add("width", overlay->size.width).add("height", overlay->size.height);
  return handedToPage(json.text());
}
// Valid until the overlay changes.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* crunchlet_overlay_pixels(WebSession* session) {
  return session->shownOverlay().rgba.data();
}
// Where an overlay of width x height goes over the picture placed at the rectangle given: a
// JSON object of its rectangle.
EMSCRIPTEN_KEEPALIVE char* crunchlet_place_overlay(int x, int y, int width, int height,
                                                   int overlayWidth, int overlayHeight) {
  return handedToPage(
      placed(crunchlet::noticePlace({x, y, width, height}, {overlayWidth, overlayHeight})).text());
}
// The state of the run under way, for the page's tests and figures: a JSON object of the
// machine's clock in ms, whether it is paused, the play frames, the keyboard reads, whether
// the game waits for a key and whether a script's keys play.
EMSCRIPTEN_KEEPALIVE char* crunchlet_run_state(WebSession* session) {
  const WebSession::RunState state = session->runState();
  crunchlet::JsonObject json;
  json.add("clock", static_cast<double>(state.clock) / 1e6)
      .add("paused", state.paused)
      .add("playFrames", static_cast<double>(state.playFrames))
      .add("keyboardReads", static_cast<double>(state.keyboardReads))
      .add("awaitingKeystroke", state.awaitingKeystroke)
      .add("replaying", state.replaying)
      .add("read", static_cast<double>(state.read))
      .add("lastRead", static_cast<double>(state.lastRead))
      .add("gameTime", static_cast<double>(state.gameTime) / 1e6)
      .add("scrubPace", state.scrubPace);
  return handedToPage(json.text());
}
// The page's stored settings as the settings file's lines, read by that file's rules: see
// pageSettingsJson.
EMSCRIPTEN_KEEPALIVE char* crunchlet_read_settings(const char* lines) {
  return handedToPage(crunchlet::pageSettingsJson(lines));
}
// What the page must know of the game: a JSON object of the screen's size, the bytes of its
// colour map, and the most bytes a key script may have.
EMSCRIPTEN_KEEPALIVE char* crunchlet_facts() {
  crunchlet::JsonObject json;
  json.add("screenWidth", crunchlet::kScreenWidth)
      .add("screenHeight", crunchlet::kScreenHeight)
      .add("colourBytes", static_cast<double>(crunchlet::ShownColourMap{}.size()))
      .add("mostScriptBytes", static_cast<double>(crunchlet::kMostScriptBytes));
  return handedToPage(json.text());
}

}  // extern "C"

// The session lives as long as the page: main returns to the browser, whose frames go on with it.
int main() {
  auto session = std::make_unique<WebSession>(pageRunEnded);
  pageSessionStarted(session.release());
}
