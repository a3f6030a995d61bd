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
            "  Ctrl+M               sound off and on\n");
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
