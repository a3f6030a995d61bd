// Which keystroke or host command each key of a modern keyboard stands for.
#include "host/sdl/sdl_key_meaning.h"

namespace crunchlet {

namespace {

// Sorts an SDL keycode and its modifiers into a KeyMeaning, and separately turns typed text into a
// keystroke. meaningOfKey asks the helpers in a fixed order and the first to answer decides:
// window chords, control keys, typed characters, then the keypad as cursor block. A key that types
// gets no keystroke here, as only its text, given later to keystrokeOfText, tells which character
// it made. Nothing is kept between calls.
KeyMeaning gameKey(Keystroke key) {
  return {KeyRole::kGameKey, key};
}
KeyMeaning extended(std::uint8_t scanCode) {
  return gameKey(Keystroke::ofExtended(scanCode));
}

// With Num Lock off the keypad is the second cursor block; with it on, it types digits.
std::optional<std::uint8_t> keypadCursorScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8:
      return scan::kUp;
    case SDLK_KP_2:
      return scan::kDown;
    case SDLK_KP_4:
      return scan::kLeft;
    case SDLK_KP_6:
      return scan::kRight;
    case SDLK_KP_7:
      return scan::kHome;
    case SDLK_KP_1:
      return scan::kEnd;
    case SDLK_KP_9:
      return scan::kPageUp;
    case SDLK_KP_3:
      return scan::kPageDown;
    case SDLK_KP_0:
      return scan::kInsert;
    case SDLK_KP_PERIOD:
      return scan::kDelete;
    default:
      return std::nullopt;
  }
}

std::optional<KeyMeaning> meaningOfControlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return extended(scan::kUp);
    case SDLK_DOWN:
      return extended(scan::kDown);
    case SDLK_LEFT:
      return extended(scan::kLeft);
    case SDLK_RIGHT:
      return extended(scan::kRight);
    case SDLK_HOME:
      return extended(scan::kHome);
    case SDLK_END:
      return extended(scan::kEnd);
    case SDLK_PAGEUP:
      return extended(scan::kPageUp);
    case SDLK_PAGEDOWN:
      return extended(scan::kPageDown);
    case SDLK_INSERT:
      return extended(scan::kInsert);
    case SDLK_DELETE:
      return extended(scan::kDelete);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return gameKey(Keystroke::ofCharacter(key::kEnter));
    case SDLK_ESCAPE:
      return gameKey(Keystroke::ofCharacter(key::kEsc));
    case SDLK_BACKSPACE:
      return gameKey(Keystroke::ofCharacter(key::kBackspace));
    case SDLK_TAB:
      return gameKey(Keystroke::ofCharacter(key::kTab));
    default:
      break;
  }
  // The offset from F1 carries over to the scan code, so F3 gives scan::kF1 + 2. F11 and F12 lie
  // outside the range and get no keystroke here.
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return extended(static_cast<std::uint8_t>(scan::kF1 + (key - SDLK_F1)));
  }
  return std::nullopt;
}

// The keys the window's chords end in. Control with a letter types nothing the game could read,
// so Ctrl+M, Ctrl+R and the others are free for the window.
std::optional<WindowKeyCap> windowKeyCapOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return WindowKeyCap::kEnter;
    case SDLK_F11:
      return WindowKeyCap::kF11;
    case SDLK_F12:
      return WindowKeyCap::kF12;
    case SDLK_PAUSE:
      return WindowKeyCap::kPause;
    case SDLK_m:
      return WindowKeyCap::kM;
    case SDLK_r:
      return WindowKeyCap::kR;
    case SDLK_s:
      return WindowKeyCap::kS;
    case SDLK_l:
      return WindowKeyCap::kL;
    case SDLK_n:
      return WindowKeyCap::kN;
    case SDLK_b:
      return WindowKeyCap::kB;
    case SDLK_f:
      return WindowKeyCap::kF;
    case SDLK_x:
      return WindowKeyCap::kX;
    default:
      return std::nullopt;
  }
}

// Keys whose keycode is a character type that character (the keypad's only with Num Lock).
bool typesText(SDL_Keycode key, Uint16 modifiers) {
  // Asked first, since the keypad digits' keycodes carry the scancode bit and the test at the end
  // would refuse them even with Num Lock on.
  if (keypadCursorScanCode(key)) return (modifiers & KMOD_NUM) != 0;
  switch (key) {
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS:
      return true;
    default:
      // SDL sets the SDLK_SCANCODE_MASK bit in keycodes that stand for no character: SDLK_a is 97
      // and passes, SDLK_F11 has the bit and fails.
      return key >= SDLK_SPACE && (key & SDLK_SCANCODE_MASK) == 0;
  }
}

}  // namespace

KeyMeaning meaningOfKey(SDL_Keycode key, Uint16 modifiers) {
  // A cap is only half a chord: a plain M has one too, and where windowActionOf knows no action
  // for the cap with these modifiers, the key goes on to the tests below.
  if (std::optional<WindowKeyCap> cap = windowKeyCapOf(key)) {
    const Chord pressed{*cap, (modifiers & KMOD_CTRL) != 0, (modifiers & KMOD_ALT) != 0};
    if (std::optional<WindowAction> action = windowActionOf(pressed)) {
      return {KeyRole::kWindowKey, {}, *action};
    }
  }
  // Has to come before typesText: SDLK_DELETE is 127, which would pass there as a character.
  if (auto meaning = meaningOfControlKey(key)) return *meaning;
  if (typesText(key, modifiers)) return {KeyRole::kText, {}};
  // Keypad digits and the period get this far only with Num Lock off, so keypad 8 becomes the
  // extended Up.
  if (auto scanCode = keypadCursorScanCode(key)) return extended(*scanCode);
  return {};
}

std::optional<Keystroke> keystrokeOfText(std::string_view utf8) {
  // Counts bytes, not characters: "é" is two bytes in UTF-8 and is refused, as is empty text.
  if (utf8.size() != 1) return std::nullopt;
  auto code = static_cast<unsigned char>(utf8[0]);
  if (code < key::kSpace || code > '~') return std::nullopt;
  return Keystroke::ofCharacter(code);
}

}  // namespace crunchlet
