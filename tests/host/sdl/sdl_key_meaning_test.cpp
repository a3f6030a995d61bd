/*
 * Checks two conversions: meaningOfKey turns a pressed key and its modifiers into a role with a
 * keystroke or a window action, and keystrokeOfText turns typed text into a keystroke or nothing.
 * A key that types a character gets only the text role from the first, because its character is
 * left to the second. Most cases compare whole KeyMeaning values, so a right role with a wrong
 * code still fails.
 */
#include "host/sdl/sdl_key_meaning.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

struct KeyCase {
  SDL_Keycode key;
  Uint16 modifiers;
  KeyMeaning meaning;
};

KeyMeaning game(Keystroke key) {
  return {KeyRole::kGameKey, key};
}
// Extended codes and characters are separate kinds: 72 here is the Up arrow, while character 72
// would be 'H'.
KeyMeaning ext(std::uint8_t scanCode) {
  return game(Keystroke::ofExtended(scanCode));
}
KeyMeaning chr(std::uint8_t code) {
  return game(Keystroke::ofCharacter(code));
}
// Carries no keystroke, since the key alone does not settle the character: SDLK_a is the same key
// with and without Shift.
constexpr KeyMeaning kText{KeyRole::kText, {}};
constexpr KeyMeaning kNothing{};

TEST(KeyMapping, GivesTheGameKeyboardsCodes) {
  // Function keys count up from F1 at 59, so F5 is 59 + 4 = 63 and F10 is 59 + 9 = 68. The keypad
  // digits stand for arrows and editing keys here because Num Lock is off.
  const KeyCase cases[] = {
      {SDLK_UP, KMOD_NONE, ext(72)},     {SDLK_DOWN, KMOD_NONE, ext(80)},
      {SDLK_LEFT, KMOD_NONE, ext(75)},   {SDLK_RIGHT, KMOD_NONE, ext(77)},
      {SDLK_KP_8, KMOD_NONE, ext(72)},   {SDLK_KP_2, KMOD_NONE, ext(80)},
      {SDLK_KP_4, KMOD_NONE, ext(75)},   {SDLK_KP_6, KMOD_NONE, ext(77)},
      {SDLK_RETURN, KMOD_NONE, chr(13)}, {SDLK_KP_ENTER, KMOD_NUM, chr(13)},
      {SDLK_ESCAPE, KMOD_NONE, chr(27)}, {SDLK_BACKSPACE, KMOD_NONE, chr(8)},
      {SDLK_TAB, KMOD_LSHIFT, chr(9)},   {SDLK_F1, KMOD_NONE, ext(59)},
      {SDLK_F5, KMOD_NONE, ext(63)},     {SDLK_F10, KMOD_NONE, ext(68)},
      {SDLK_HOME, KMOD_NONE, ext(71)},   {SDLK_END, KMOD_NONE, ext(79)},
      {SDLK_PAGEUP, KMOD_NONE, ext(73)}, {SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
      {SDLK_INSERT, KMOD_NONE, ext(82)}, {SDLK_DELETE, KMOD_NONE, ext(83)},
      {SDLK_KP_7, KMOD_NONE, ext(71)},   {SDLK_KP_1, KMOD_NONE, ext(79)},
      {SDLK_KP_9, KMOD_NONE, ext(73)},   {SDLK_KP_3, KMOD_NONE, ext(81)},
      {SDLK_KP_0, KMOD_NONE, ext(82)},   {SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(meaningOfKey(c.key, c.modifiers), c.meaning) << SDL_GetKeyName(c.key);
  }
}

TEST(KeyMapping, CharactersComeAsTypedAndModifiersAloneGiveNothing) {
  // Num Lock turns keypad 8 from extended 72 into text; keypad 5 without it has no meaning at all.
  const KeyCase cases[] = {
      {SDLK_a, KMOD_NONE, kText},
      {SDLK_a, KMOD_LSHIFT, kText},
      {SDLK_1, KMOD_NONE, kText},
      {SDLK_SPACE, KMOD_NONE, kText},
      {SDLK_HASH, KMOD_NONE, kText},
      {SDLK_KP_8, KMOD_NUM, kText},
      {SDLK_KP_PLUS, KMOD_NONE, kText},
      {SDLK_LSHIFT, KMOD_LSHIFT, kNothing},
      {SDLK_RCTRL, KMOD_RCTRL, kNothing},
      {SDLK_LALT, KMOD_LALT, kNothing},
      {SDLK_LGUI, KMOD_LGUI, kNothing},
      {SDLK_CAPSLOCK, KMOD_NONE, kNothing},
      {SDLK_NUMLOCKCLEAR, KMOD_NUM, kNothing},
      {SDLK_KP_5, KMOD_NONE, kNothing},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(meaningOfKey(c.key, c.modifiers), c.meaning) << SDL_GetKeyName(c.key);
  }
}

TEST(KeyMapping, HostKeysAreTheirOwn) {
  struct WindowKeyCase {
    SDL_Keycode key;
    Uint16 modifiers;
    WindowAction action;
  };
  // Right Ctrl together with Num Lock must still count as Ctrl, so modifiers have to be tested as
  // bits, not compared whole.
  const WindowKeyCase cases[] = {
      {SDLK_RETURN, KMOD_LALT, WindowAction::kToggleFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, WindowAction::kToggleFullscreen},
      {SDLK_F11, KMOD_NONE, WindowAction::kToggleFullscreen},
      {SDLK_F12, KMOD_NONE, WindowAction::kScreenshot},
      {SDLK_F12, KMOD_LSHIFT, WindowAction::kScreenshot},
      {SDLK_F12, KMOD_LCTRL, WindowAction::kAnimation},
      {SDLK_F12, KMOD_RCTRL | KMOD_NUM, WindowAction::kAnimation},
      {SDLK_PAUSE, KMOD_NONE, WindowAction::kPause},
      {SDLK_m, KMOD_LCTRL, WindowAction::kToggleMute},
  };
  for (const WindowKeyCase& c : cases) {
    // The modifiers are printed too, as the name F12 alone would not tell its four rows apart.
    EXPECT_EQ(meaningOfKey(c.key, c.modifiers), (KeyMeaning{KeyRole::kWindowKey, {}, c.action}))
        << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
  }
  EXPECT_EQ(meaningOfKey(SDLK_m, KMOD_NONE).role, KeyRole::kText) << "a plain m is the game's";
}

TEST(KeyMapping, OnlyOnePlainAsciiCharacterIsAKeystroke) {
  EXPECT_EQ(keystrokeOfText("A"), Keystroke::ofCharacter('A'));
  EXPECT_EQ(keystrokeOfText("a"), Keystroke::ofCharacter('a'));
  // Space (32) and '~' (126) are the two ends of the accepted range; 127 below falls just outside
  // it.
  EXPECT_EQ(keystrokeOfText(" "), Keystroke::ofCharacter(32));
  EXPECT_EQ(keystrokeOfText("~"), Keystroke::ofCharacter('~'));
  EXPECT_EQ(keystrokeOfText(""), std::nullopt);
  // Longer text is refused whole, not cut to its first character.
  EXPECT_EQ(keystrokeOfText("ab"), std::nullopt);
  EXPECT_EQ(keystrokeOfText("\xc3\xa9"), std::nullopt);  // é
  EXPECT_EQ(keystrokeOfText("\x7f"), std::nullopt);
}

}  // namespace
}  // namespace crunchlet
