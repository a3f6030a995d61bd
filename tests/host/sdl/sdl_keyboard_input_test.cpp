#include "host/sdl/sdl_keyboard_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace crunchlet {
namespace {

constexpr Nanos kMs = 1'000'000;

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
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

KeyboardAction keystroke(Keystroke key) {
  return {std::nullopt, key};
}
const KeyboardAction kToggleFullscreen{WindowAction::kToggleFullscreen, {}};
const KeyboardAction kScreenshot{WindowAction::kScreenshot, {}};

TEST(KeyboardInput, ATypedKeyCountsOnceAsItsText) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), 0),
            std::nullopt);
  EXPECT_EQ(keyboard.onEvent(textEvent("A"), 0), keystroke(Keystroke::ofCharacter('A')));
  EXPECT_EQ(keyboard.onEvent(textEvent("A"), 0), std::nullopt);
}

TEST(KeyboardInput, TheDesktopsRepeatIsIgnoredForKeysAndText) {
  KeyboardInput keyboard;
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP), 0);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, 0, true), 0),
            std::nullopt);

  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1), 0);
  keyboard.onEvent(textEvent("1"), 0);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, 0, true), 0),
            std::nullopt);
  EXPECT_EQ(keyboard.onEvent(textEvent("1"), 0), std::nullopt);
}

TEST(KeyboardInput, HeldKeysRepeatTheirKeystrokeUntilReleased) {
  KeyboardInput keyboard;
  keyboard.useRepeat(true);
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE), 0);
  keyboard.onEvent(textEvent(" "), 0);
  EXPECT_EQ(keyboard.nextRepeat(), 250 * kMs);
  EXPECT_EQ(keyboard.repeatDue(250 * kMs), Keystroke::ofCharacter(' '));
  keyboard.onEvent(keyEvent(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE), 260 * kMs);
  EXPECT_EQ(keyboard.nextRepeat(), std::nullopt);

  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT), 0);
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  keyboard.onEvent(focusLost, 10 * kMs);
  EXPECT_EQ(keyboard.nextRepeat(), std::nullopt);
}

TEST(KeyboardInput, HostKeysAreCommandsThatDoNotRepeatNorType) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), 0),
            kToggleFullscreen);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12), 0), kScreenshot);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL), 0),
            (KeyboardAction{WindowAction::kAnimation, {}}));
  EXPECT_EQ(keyboard.nextRepeat(), std::nullopt);
  EXPECT_EQ(keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN), 0),
            keystroke(Keystroke::ofCharacter(13)));
}

TEST(KeyboardInput, TextWithoutAKeyPressIsNotAKeystroke) {
  KeyboardInput keyboard;
  EXPECT_EQ(keyboard.onEvent(textEvent("x"), 0), std::nullopt);
  // A special key in between: its text, if any, is not taken for the earlier key's.
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X), 0);
  keyboard.onEvent(keyEvent(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL), 0);
  EXPECT_EQ(keyboard.onEvent(textEvent("x"), 0), std::nullopt);
}

}  // namespace
}  // namespace crunchlet
