// Which keystroke each key of a front end's keyboard stands for.
#include "host/retro/retro_keys.h"

#include <libretro.h>

namespace crunchlet {

namespace {

constexpr std::uint32_t kFirstPrintable = 33;
constexpr std::uint32_t kLastPrintable = 126;

std::optional<Keystroke> controlKeystroke(unsigned keycode) {
  switch (keycode) {
    case RETROK_UP:
    case RETROK_KP8:
      return Keystroke::ofExtended(scan::kUp);
    case RETROK_DOWN:
    case RETROK_KP2:
      return Keystroke::ofExtended(scan::kDown);
    case RETROK_LEFT:
    case RETROK_KP4:
      return Keystroke::ofExtended(scan::kLeft);
    case RETROK_RIGHT:
    case RETROK_KP6:
      return Keystroke::ofExtended(scan::kRight);
    case RETROK_HOME:
    case RETROK_KP7:
      return Keystroke::ofExtended(scan::kHome);
    case RETROK_END:
    case RETROK_KP1:
      return Keystroke::ofExtended(scan::kEnd);
    case RETROK_PAGEUP:
    case RETROK_KP9:
      return Keystroke::ofExtended(scan::kPageUp);
    case RETROK_PAGEDOWN:
    case RETROK_KP3:
      return Keystroke::ofExtended(scan::kPageDown);
    case RETROK_INSERT:
    case RETROK_KP0:
      return Keystroke::ofExtended(scan::kInsert);
    case RETROK_DELETE:
    case RETROK_KP_PERIOD:
      return Keystroke::ofExtended(scan::kDelete);
    case RETROK_RETURN:
    case RETROK_KP_ENTER:
      return Keystroke::ofCharacter(key::kEnter);
    case RETROK_ESCAPE:
      return Keystroke::ofCharacter(key::kEsc);
    case RETROK_SPACE:
      return Keystroke::ofCharacter(key::kSpace);
    case RETROK_BACKSPACE:
      return Keystroke::ofCharacter(key::kBackspace);
    case RETROK_TAB:
      return Keystroke::ofCharacter(key::kTab);
    default:
      break;
  }
  if (keycode >= RETROK_F1 && keycode <= RETROK_F10) {
    return Keystroke::ofExtended(static_cast<std::uint8_t>(scan::kF1 + (keycode - RETROK_F1)));
  }
  return std::nullopt;
}

bool isPrintable(std::uint32_t code) {
  return code >= kFirstPrintable && code <= kLastPrintable;
}

}  // namespace

// A key that types a character gives it (Shift+a gives "A", a keypad digit its digit with Num
// Lock on); the cursor keys and the keypad's second cursor block give their scan codes; a key
// that types nothing printable gives its own code, as the lower-case letter it is.
std::optional<Keystroke> keystrokeOfRetroKey(unsigned keycode, std::uint32_t character) {
  if (isPrintable(character)) return Keystroke::ofCharacter(static_cast<std::uint8_t>(character));
  if (std::optional<Keystroke> control = controlKeystroke(keycode)) return control;
  if (isPrintable(keycode)) return Keystroke::ofCharacter(static_cast<std::uint8_t>(keycode));
  return std::nullopt;
}

}  // namespace crunchlet
