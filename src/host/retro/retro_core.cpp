// What the core tells the front end and asks of it.
#include "host/retro/retro_core.h"

#include <array>
#include <cstring>
#include <sstream>
#include <utility>

#include "host/script/key_script.h"
#include "machine/screen.h"
#include "state/fixes.h"

namespace crunchlet {

namespace {

// Declared to the front end and looked up in takeOptions under this one name. Front ends store the
// player's choice by it, so a new name would lose that choice.
constexpr const char* kGhostTrailsOption = "crunchlet_fix_ghost_trails";

// The front end's pad buttons the game takes, and the pad control each stands for (pad_keys.h).
struct PadBinding {
  // Both the id for asking about one button and the number of its bit in the joypad mask.
  unsigned id;
  // Its value is the number of the bit set in PadReading's buttons.
  PadButton button;
};
constexpr std::array kPadBindings = {
    PadBinding{RETRO_DEVICE_ID_JOYPAD_UP, PadButton::kUp},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_DOWN, PadButton::kDown},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_LEFT, PadButton::kLeft},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_RIGHT, PadButton::kRight},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_A, PadButton::kA},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_B, PadButton::kB},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_X, PadButton::kX},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_START, PadButton::kStart},
    PadBinding{RETRO_DEVICE_ID_JOYPAD_SELECT, PadButton::kBack},
};

// What each button does, as the front end's menus name it.
constexpr std::array<retro_input_descriptor, 11> kInputDescriptors = {{
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_UP, "Up"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_DOWN, "Down"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, "Left"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A, "Enter"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, "Enter"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_B, "Esc (end the game)"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT, "Esc (end the game)"},
    {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_X, "Space"},
    {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X, "Steer"},
    {0, 0, 0, 0, nullptr},
}};

const char* const kOptionInfo =
    "The player is drawn with the ghosts beside it lifted off and put back, so a ghost leaves no "
    "stray pixels. A new game takes it, and its recordings carry it.";

}  // namespace

void RetroCore::setEnvironment(retro_environment_t environment) {
  environment_ = environment;
  // Lets the core start without content; loadGame then gets no script and the session begins with
  // none.
  bool noGame = true;
  environment_(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
  unsigned version = 0;
  // A front end without core options leaves the version at 0 and gets the older variables instead.
  // Both forms declare the same name and values, so takeOptions need not know which was used.
  if (environment_(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) && version >= 1) {
    // Static, so the table outlives this call. The null entries end the values and the options;
    // without them the front end would read past the arrays.
    static const retro_core_option_definition kOptions[] = {
        {kGhostTrailsOption,
         "Ghost-trail fix",
         kOptionInfo,
         {{"disabled", "off"}, {"enabled", "on"}, {nullptr, nullptr}},
         "disabled"},
        {nullptr, nullptr, nullptr, {{nullptr, nullptr}}, nullptr},
    };
    environment_(RETRO_ENVIRONMENT_SET_CORE_OPTIONS,
                 const_cast<retro_core_option_definition*>(kOptions));
  } else {
    // The label stands before the semicolon and the first value after it is the default, so
    // "disabled" stays first to match the other form.
    static const retro_variable kVariables[] = {
        {kGhostTrailsOption, "Ghost-trail fix; disabled|enabled"}, {nullptr, nullptr}};
    environment_(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kVariables));
  }
}

void RetroCore::init() {
  retro_log_callback log{};
  // Without a log interface log_ is null and report says nothing.
  log_ = environment_(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
  // Whether one call can fetch all the buttons as a mask; readPad chooses its way of asking by
  // this.
  bitmasks_ = environment_(RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, nullptr);
}

void RetroCore::report(const std::string& line) const {
  // The line is passed as an argument, since a percent sign in a path or message would be taken
  // for a format if it were the format string.
  if (log_ != nullptr) log_(RETRO_LOG_ERROR, "%s\n", line.c_str());
}

// Every refusal returns before session_ is replaced, so a failed load starts no session.
bool RetroCore::loadGame(const retro_game_info* game, retro_keyboard_event_t keyboard) {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  // run() hands over pixels of four bytes each, so a front end that cannot take them is refused
  // here.
  if (!environment_(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    report("the front end cannot show 32-bit colours");
    return false;
  }
  std::optional<KeyScript> content;
  if (game != nullptr && (game->data != nullptr || game->path != nullptr)) {
    try {
      // Bytes already in memory come first, and the path then only names the script in messages;
      // the file is loaded by its path only when there are no bytes.
      if (game->data != nullptr) {
        // Built with the size, as the front end's bytes need not end in a zero.
        std::istringstream text(std::string(static_cast<const char*>(game->data), game->size));
        content = parseKeyScript(text, game->path != nullptr ? game->path : "the content");
      } else {
        content = loadKeyScript(game->path);
      }
    } catch (const ScriptError& error) {
      // A script that cannot be used refuses the load with its own message; other exceptions go on
      // to `guarded`, which also answers false.
      report(error.what());
      return false;
    }
  }
  environment_(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
               const_cast<retro_input_descriptor*>(kInputDescriptors.data()));
  retro_keyboard_callback callback{keyboard};
  environment_(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &callback);
  // The state that leaves this instance holds plain values as this machine lays them out.
  std::uint64_t quirks =
      RETRO_SERIALIZATION_QUIRK_ENDIAN_DEPENDENT | RETRO_SERIALIZATION_QUIRK_PLATFORM_DEPENDENT;
  // Warns the front end that a state may not suit a machine with another byte order or platform.
  environment_(RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS, &quirks);
  // The session's reporter holds `this`, which is sound because the core owns the session.
  session_ = std::make_unique<RetroSession>([this](const std::string& line) { report(line); },
                                            std::move(content));
  // Comes after the session is made, since takeOptions uses session_ without asking whether it is
  // there.
  takeOptions();
  return true;
}

void RetroCore::takeOptions() {
  retro_variable variable{kGhostTrailsOption, nullptr};
  Fixes fixes;
  // If the front end gives no value, the session gets Fixes as it is built by default; any value
  // but "enabled" turns the fix off.
  if (environment_(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value != nullptr) {
    fixes.set(Fix::kGhostTrails, std::strcmp(variable.value, "enabled") == 0);
  }
  session_->setFixes(fixes);
}

void RetroCore::reset() {
  if (session_) session_->restart();
}

void RetroCore::keyboardEvent(bool down, unsigned keycode, std::uint32_t character) {
  // Kept in order of arrival until run() takes them; unloadGame clears the rest, so no key reaches
  // the next game.
  events_.push_back({down, keycode, character});
}

PadReading RetroCore::readPad() const {
  PadReading pad;
  // state_ returns a signed 16-bit number; made unsigned, it brings no sign bits into the shifts
  // below.
  const auto mask = static_cast<std::uint16_t>(
      bitmasks_ ? state_(0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_MASK) : 0);
  for (const PadBinding& binding : kPadBindings) {
    // With a mask, the button's id is its bit: A has id 8, so a mask of 0x0100 shifted right by 8
    // leaves 1, and A is down.
    const bool down = bitmasks_ ? (mask >> binding.id & 1U) != 0
                                : state_(0, RETRO_DEVICE_JOYPAD, 0, binding.id) != 0;
    if (down)
      pad.buttons |= static_cast<std::uint16_t>(1U << static_cast<unsigned>(binding.button));
  }
  // The stick is not part of the button mask, so each axis is asked for separately either way.
  pad.stickX =
      state_(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
  pad.stickY =
      state_(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y);
  return pad;
}

void RetroCore::run() {
  if (!session_) return;
  bool updated = false;
  // New options are taken before the frame is played, so they reach the session ahead of it.
  if (environment_(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) takeOptions();
  // Must come before readPad, as state_ answers from the latest poll. Keyboard events that arrive
  // during the poll are still in time for the exchange below.
  poll_();
  const PadReading pad = readPad();
  // Empties events_ before the frame is played, so keys are not played a second time if playFrame
  // throws.
  const std::vector<KeyboardEvent> events = std::exchange(events_, {});
  const FrameOutput frame = session_->playFrame(events, pad);
  // The last argument is the length of a row in bytes, 320 * 4 = 1280, not in pixels.
  video_(frame.picture.data(), kScreenWidth, kScreenHeight, kScreenWidth * sizeof(std::uint32_t));
  // The callback counts left and right pairs, hence the half: 1,470 values are 735 pairs.
  audio_(frame.samples.data(), frame.samples.size() / 2);
}

// True only for a run-ahead state that this same instance will take back. A front end that does
// not know the question gives false, so its states count as ones that may leave.
bool RetroCore::savingForThisInstance() const {
  int context = RETRO_SAVESTATE_CONTEXT_NORMAL;
  return environment_(RETRO_ENVIRONMENT_GET_SAVESTATE_CONTEXT, &context) &&
         context == RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_INSTANCE;
}

bool RetroCore::serialize(void* data, std::size_t size) {
  if (!session_ || data == nullptr) return false;
  // The size goes along as the span's length, so the session knows where the front end's buffer
  // ends.
  return session_->saveState({static_cast<std::byte*>(data), size}, savingForThisInstance());
}

bool RetroCore::unserialize(const void* data, std::size_t size) {
  // A state is loaded into a session that already exists; without a loaded game it is refused.
  if (!session_ || data == nullptr) return false;
  return session_->loadState({static_cast<const std::byte*>(data), size});
}

}  // namespace crunchlet
