// The window's own keys: the chords, what each does, and the line the help gives it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace crunchlet {

// What a window key does; none of them reaches the game.
enum class WindowAction {
  kToggleFullscreen,
  kScreenshot,
  kAnimation,
  kPause,
  kToggleMute,
  kRewind,
  kQuickSave,
  kQuickLoad,
  kStep,
  kSeekBack,
  kSeekOn,
  kFastForward,
};

// The keys a chord of the window may end in, whatever keyboard or browser reports them.
enum class WindowKeyCap { kEnter, kF11, kF12, kPause, kM, kR, kS, kL, kN, kB, kF, kX };

// A key pressed with the modifiers held. As a window key's chord, the modifiers it needs:
// others held as well do not keep it from matching.
struct Chord {
  WindowKeyCap key;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const Chord&, const Chord&) = default;
};

struct WindowKey {
  WindowAction action;
  Chord chord;
  std::optional<Chord> otherChord;
  const char* help;   // what the help text says it does
  bool held = false;  // it lasts while the key is held: its release is told too
};

// Every window key, in the order the help and the manual list them. Control with a letter types
// nothing the game reads, so the chords that need it are free for the window.
inline constexpr std::array<WindowKey, 12> kWindowKeys{{
    {WindowAction::kToggleFullscreen,
     {WindowKeyCap::kEnter, false, true},
     Chord{WindowKeyCap::kF11},
     "full screen on and off"},
    {WindowAction::kScreenshot, {WindowKeyCap::kF12}, std::nullopt, "save a screenshot"},
    {WindowAction::kAnimation,
     {WindowKeyCap::kF12, true},
     std::nullopt,
     "start or stop an animated GIF of the window"},
    {WindowAction::kPause, {WindowKeyCap::kPause}, std::nullopt, "pause and go on"},
    {WindowAction::kToggleMute, {WindowKeyCap::kM, true}, std::nullopt, "sound off and on"},
    {WindowAction::kRewind,
     {WindowKeyCap::kR, true},
     std::nullopt,
     "hold: the game runs back at play speed, a minute at least",
     true},
    {WindowAction::kQuickSave,
     {WindowKeyCap::kS, true},
     std::nullopt,
     "save the game as it stands"},
    {WindowAction::kQuickLoad,
     {WindowKeyCap::kL, true},
     std::nullopt,
     "load the newest save and play on from it"},
    {WindowAction::kStep, {WindowKeyCap::kN, true}, std::nullopt, "a replay: pause, one frame on"},
    {WindowAction::kSeekBack, {WindowKeyCap::kB, true}, std::nullopt, "10 s back"},
    {WindowAction::kSeekOn, {WindowKeyCap::kF, true}, std::nullopt, "a replay: 10 s on"},
    {WindowAction::kFastForward,
     {WindowKeyCap::kX, true},
     std::nullopt,
     "a replay: fast-forward at 4x, at 16x, and off"},
}};

// Whether the window key for `action` lasts while its key is held.
bool isHeld(WindowAction action);

// What `pressed` does as a window key, if anything: of the chords it matches, the one that
// needs the most modifiers (Ctrl+F12 over F12).
std::optional<WindowAction> windowActionOf(Chord pressed);

// The chord as the help and the manual write it: "Ctrl+F12".
std::string nameOf(Chord chord);

// The help text's lines for the window keys, one a key, each ending in a newline.
std::string windowKeysHelp();

}  // namespace crunchlet
