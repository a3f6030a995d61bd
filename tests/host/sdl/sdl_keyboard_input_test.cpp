/*
 * Feeds made-up SDL events to a KeyboardInput and checks the action each one returns. The object
 * remembers between events: pressing a character key returns nothing, and the text event that
 * follows gives the keystroke, joined to the scancode of that press. Other game keys and window
 * keys answer at the press itself. The order of the onEvent calls is therefore part of each test,
 * and every test starts with a fresh object.
 */
#include "host/sdl/sdl_keyboard_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace crunchlet {
namespace {

// The keycode and modifiers decide what the key means, while the scancode says which physical key
// it is.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = 0,
                   bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event textEvent(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // strncpy fills the space after a short text with zeros, which ends the string.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

KeyboardAction keystroke(Keystroke key, SDL_Scancode physicalKey) {
  return {std::nullopt, key, physicalKey};
}
// A window action has no keystroke and leaves the physical key at its default, so these
// comparisons also check that no scancode is reported.
const KeyboardAction kToggleFullscreen{WindowAction::kToggleFullscreen, {}};
const KeyboardAction kScreenshot{WindowAction::kScreenshot, {}};

TEST(KeyboardInput, ATypedKeyCountsOnceAsItsText) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT)),
            std::nullopt);
  EXPECT_EQ(keyboard.onEvent(textEvent("A")),
            keystroke(Keystroke::ofCharacter('A'), SDL_SCANCODE_A));
  // The first text used up the press, so a second one without a new press gives nothing.
  EXPECT_EQ(keyboard.onEvent(textEvent("A")), std::nullopt);
}

TEST(KeyboardInput, TheDesktopsRepeatIsIgnoredForKeysAndText) {
  KeyboardInput keyboard;
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP));
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, 0, true)),
            std::nullopt);

  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1));
  keyboard.onEvent(textEvent("1"));
  // A repeated press must not make the object expect text again, or the "1" after it would count
  // as a second keystroke.
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, 0, true)), std::nullopt);
  EXPECT_EQ(keyboard.onEvent(textEvent("1")), std::nullopt);
}

// The key and its text name one key on the keyboard, which its release names again.
TEST(KeyboardInput, AGameKeyAndItsReleaseNameTheSameKey) {
  KeyboardInput keyboard;
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE));
  EXPECT_EQ(keyboard.onEvent(textEvent(" ")),
            (KeyboardAction{std::nullopt, Keystroke::ofCharacter(' '), SDL_SCANCODE_SPACE}));
  // The release carries no keystroke, only the scancode and the final flag set to true, so it is
  // matched to its press by the scancode.
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE)),
            (KeyboardAction{std::nullopt, {}, SDL_SCANCODE_SPACE, true}));
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT)),
            (KeyboardAction{std::nullopt, Keystroke::ofExtended(scan::kLeft), SDL_SCANCODE_LEFT}));
}

TEST(KeyboardInput, HostKeysAreCommandsThatDoNotRepeatNorType) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)),
            kToggleFullscreen);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12)), kScreenshot);
  // F12 comes again with no release between, yet it counts, because the event's repeat flag is
  // clear.
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL)),
            (KeyboardAction{WindowAction::kAnimation, {}}));
  // The same key without Alt is the game's again, and it gives character 13 at once, without
  // waiting for text.
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN)),
            keystroke(Keystroke::ofCharacter(13), SDL_SCANCODE_RETURN));
}

TEST(KeyboardInput, TextWithoutAKeyPressIsNotAKeystroke) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(textEvent("x")), std::nullopt);
  // A special key in between: its text, if any, is not taken for the earlier key's.
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X));
  // Pressing Ctrl makes the object forget the waiting X, so the text that follows has no key to
  // belong to.
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL));
  EXPECT_EQ(keyboard.onEvent(textEvent("x")), std::nullopt);
}

}  // namespace
}  // namespace crunchlet
