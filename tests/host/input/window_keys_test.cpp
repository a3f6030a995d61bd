// The window keys' table: the chords it matches, and the help and manual that list it.
#include "host/input/window_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crunchlet {
namespace {

struct ChordCase {
  Chord pressed;
  std::optional<WindowAction> action;
};

TEST(WindowKeysTest, AChordNeedsItsModifiersAndTheOneNeedingMostWins) {
  const ChordCase cases[] = {
      {{WindowKeyCap::kEnter}, std::nullopt},  // the game's Enter
      {{WindowKeyCap::kEnter, false, true}, WindowAction::kToggleFullscreen},
      {{WindowKeyCap::kEnter, true, true}, WindowAction::kToggleFullscreen},
      {{WindowKeyCap::kF11, true}, WindowAction::kToggleFullscreen},
      {{WindowKeyCap::kF12}, WindowAction::kScreenshot},
      {{WindowKeyCap::kF12, false, true}, WindowAction::kScreenshot},
      {{WindowKeyCap::kF12, true}, WindowAction::kAnimation},
      {{WindowKeyCap::kF12, true, true}, WindowAction::kAnimation},
      {{WindowKeyCap::kPause}, WindowAction::kPause},
      {{WindowKeyCap::kM}, std::nullopt},  // the game's m
      {{WindowKeyCap::kM, true}, WindowAction::kToggleMute},
      {{WindowKeyCap::kR}, std::nullopt},  // the game's r
      {{WindowKeyCap::kR, true}, WindowAction::kRewind},
      {{WindowKeyCap::kS, true}, WindowAction::kQuickSave},
      {{WindowKeyCap::kL}, std::nullopt},  // the game's l, a cheat
      {{WindowKeyCap::kL, true}, WindowAction::kQuickLoad},
      {{WindowKeyCap::kN, true}, WindowAction::kStep},
      {{WindowKeyCap::kB, true}, WindowAction::kSeekBack},
      {{WindowKeyCap::kF, true, true}, WindowAction::kSeekOn},
      {{WindowKeyCap::kX, true}, WindowAction::kFastForward},
  };
  for (const ChordCase& c : cases) {
    EXPECT_EQ(windowActionOf(c.pressed), c.action) << nameOf(c.pressed);
  }
}

TEST(WindowKeysTest, TheHelpGivesEachKeyALineInColumns) {
  EXPECT_EQ(windowKeysHelp(),
            "  Alt+Enter, F11       full screen on and off\n"
            "  F12                  save a screenshot\n"
            "  Ctrl+F12             start or stop an animated GIF of the window\n"
            "  Pause                pause and go on\n"
            "  Ctrl+M               sound off and on\n"
            "  Ctrl+R               hold: the game runs back at play speed, a minute at least\n"
            "  Ctrl+S               save the game as it stands\n"
            "  Ctrl+L               load the newest save and play on from it\n"
            "  Ctrl+N               a replay: pause, one frame on\n"
            "  Ctrl+B               10 s back\n"
            "  Ctrl+F               a replay: 10 s on\n"
            "  Ctrl+X               a replay: fast-forward at 4x, at 16x, and off\n");
}

// Every key a chord ends in is either one the game never reads (a function key beyond its F10,
// Pause) or needs Control or Alt with it, which types nothing the game reads; only the rewind
// lasts while held.
TEST(WindowKeysTest, NoChordIsAKeyTheGameReads) {
  for (const WindowKey& key : kWindowKeys) {
    for (const std::optional<Chord>& chord : {std::optional(key.chord), key.otherChord}) {
      if (!chord) continue;
      const bool neverRead = chord->key == WindowKeyCap::kF11 || chord->key == WindowKeyCap::kF12 ||
                             chord->key == WindowKeyCap::kPause;
      EXPECT_TRUE(neverRead || chord->ctrl || chord->alt) << nameOf(*chord);
    }
    EXPECT_EQ(isHeld(key.action), key.action == WindowAction::kRewind) << key.help;
  }
}

// The manual's section on the window's keys names the table's chords, in its order.
TEST(WindowKeysTest, TheManualListsEveryKeyOfTheTable) {
  std::ifstream manual(CRUNCHLET_DOCS "/crunchlet.6");
  ASSERT_TRUE(manual) << CRUNCHLET_DOCS "/crunchlet.6";
  // Each key is the tag line after a .TP of the section.
  std::vector<std::string> listed;
  bool inSection = false;
  bool tagNext = false;
  for (std::string line; std::getline(manual, line);) {
    if (line.starts_with(".SS") || line.starts_with(".SH")) inSection = line == ".SS In the window";
    if (inSection && tagNext) listed.push_back(line);
    tagNext = line == ".TP";
  }
  std::vector<std::string> expected;
  expected.reserve(kWindowKeys.size());
  for (const WindowKey& key : kWindowKeys) {
    expected.push_back(key.otherChord
                           ? ".BR " + nameOf(key.chord) + " \", \" " + nameOf(*key.otherChord)
                           : ".B " + nameOf(key.chord));
  }
  EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace crunchlet
