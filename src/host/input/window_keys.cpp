// Matching pressed keys against the window's chords, and naming them.
#include "host/input/window_keys.h"

#include <algorithm>

namespace crunchlet {

namespace {

// The width of the help's first column, the chords, before the text.
constexpr std::size_t kHelpChordWidth = 21;

int modifiersOf(Chord chord) {
  return (chord.ctrl ? 1 : 0) + (chord.alt ? 1 : 0);
}

// Looks one way only: a modifier the chord needs must be held, one held beyond that is ignored.
// Ctrl+Alt+F12 thus matches F12 and Ctrl+F12, but Enter alone does not match Alt+Enter.
bool matches(Chord chord, Chord pressed) {
  return chord.key == pressed.key && (!chord.ctrl || pressed.ctrl) && (!chord.alt || pressed.alt);
}

const char* nameOf(WindowKeyCap key) {
  switch (key) {
    case WindowKeyCap::kEnter:
      return "Enter";
    case WindowKeyCap::kF11:
      return "F11";
    case WindowKeyCap::kF12:
      return "F12";
    case WindowKeyCap::kPause:
      return "Pause";
    case WindowKeyCap::kM:
      return "M";
    case WindowKeyCap::kR:
      return "R";
    case WindowKeyCap::kS:
      return "S";
    case WindowKeyCap::kL:
      return "L";
    case WindowKeyCap::kN:
      return "N";
    case WindowKeyCap::kB:
      return "B";
    case WindowKeyCap::kF:
      return "F";
    case WindowKeyCap::kX:
      return "X";
  }
  return "";
}

}  // namespace

std::optional<WindowAction> windowActionOf(Chord pressed) {
  std::optional<WindowAction> action;
  // Below any real count, so that a chord needing no modifier can still be chosen.
  int mostModifiers = -1;
  for (const WindowKey& key : kWindowKeys) {
    for (const std::optional<Chord>& chord : {std::optional(key.chord), key.otherChord}) {
      // Only a higher count replaces the choice, so of equals the earlier in the table stays. For
      // Ctrl+F12, the plain F12 entry is taken first with 0 modifiers, then the Ctrl+F12 entry
      // replaces it with 1.
      if (chord && matches(*chord, pressed) && modifiersOf(*chord) > mostModifiers) {
        action = key.action;
        mostModifiers = modifiersOf(*chord);
      }
    }
  }
  return action;
}

bool isHeld(WindowAction action) {
  return std::any_of(kWindowKeys.begin(), kWindowKeys.end(),
                     [action](const WindowKey& key) { return key.action == action && key.held; });
}

std::string nameOf(Chord chord) {
  return std::string(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") + nameOf(chord.key);
}

std::string windowKeysHelp() {
  std::string help;
  for (const WindowKey& key : kWindowKeys) {
    std::string chords = nameOf(key.chord);
    if (key.otherChord) chords += ", " + nameOf(*key.otherChord);
    // Pads the chords to the column's width, with at least one blank before the text should they
    // fill it: "Alt+Enter, F11" has 14 characters and gets 7 blanks.
    chords.resize(std::max(chords.size() + 1, kHelpChordWidth), ' ');
    help += "  " + chords + key.help + "\n";
  }
  return help;
}

}  // namespace crunchlet
