/*
 * Checks the palette routines by reading the screen's 256 entries after each operation. The
 * fixture's host hook keeps a copy of the palette for every picture shown, so a fade can be
 * checked pass by pass. PaletteRecords holds what the screen does not: the palette saved for a
 * later fade and the lettering colours, which are rotated there and reach the screen only when
 * applied. Tests that run several fades have to empty the list of pictures in between.
 */
#include "palette/palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "palette/colours.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

using test_support::WatchedMachine;

// The casts are needed because braces do not allow an int to narrow to the 8-bit components.
Rgb6 rgb(int red, int green, int blue) {
  return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
          static_cast<std::uint8_t>(blue)};
}

// Brings a screen entry into the type that the records and getPaletteEntry use, so that the two
// can be compared.
PaletteColour colourOf(const Rgb6& entry) {
  return {entry.red, entry.green, entry.blue};
}

class PaletteTest : public ::testing::Test {
 protected:
  PaletteTest() {
    // Stores a copy at each picture; the screen's own palette moves on with the next pass.
    machine.host.onPicture = [this] { picturesShown.push_back(screen().palette()); };
  }
  Screen& screen() { return machine.screen(); }
  const Rgb6& entry(int index) { return screen().palette()[index]; }

  // Every shown picture is one fade pass: each component one step nearer its target, never
  // past it, and the last pass on the target.
  void expectStepwiseFade(const Palette& start, const std::function<Rgb6(int)>& target) {
    // Components run from 0 to 63, so the longest way takes 63 steps; a fade shows 64 pictures all
    // the same, whatever the distance.
    ASSERT_EQ(picturesShown.size(), 64u);
    Palette before = start;
    for (const Palette& after : picturesShown) {
      for (int i = 0; i < 256; ++i) {
        const auto step = [](int from, int to, int goal) {
          // Each comparison counts as 0 or 1, so the sum is one step toward the goal, or no step
          // once it is reached.
          return to == from + (goal > from) - (goal < from);
        };
        const Rgb6 goal = target(i);
        ASSERT_TRUE(step(before[i].red, after[i].red, goal.red) &&
                    step(before[i].green, after[i].green, goal.green) &&
                    step(before[i].blue, after[i].blue, goal.blue))
            << "entry " << i;
      }
      before = after;
    }
    for (int i = 0; i < 256; ++i) EXPECT_EQ(entry(i), target(i)) << "entry " << i;
  }

  WatchedMachine machine;
  PaletteRecords records;
  std::vector<Palette> picturesShown;
};

TEST_F(PaletteTest, EntriesGoThroughTheColourRegisters) {
  setPaletteEntry(machine.machine, 7, 1, 2, 3);
  EXPECT_EQ(entry(7), rgb(1, 2, 3));
  EXPECT_EQ(entry(6), defaultPalette()[6]);
  EXPECT_EQ(entry(8), defaultPalette()[8]);
  EXPECT_EQ(getPaletteEntry(machine.machine, 7), (PaletteColour{1, 2, 3}));
  // Reading a different entry than the last one written shows that the index is set for the read
  // as well.
  EXPECT_EQ(getPaletteEntry(machine.machine, 9), colourOf(defaultPalette()[9]));
}

TEST_F(PaletteTest, GamePaletteFollowsTheColourPlan) {
  setGamePalette(machine.machine, records);
  const struct {
    int index;
    Rgb6 colour;
  } kPlan[] = {
      {0, rgb(0, 0, 2)},      {1, rgb(0, 0, 4)},    {20, rgb(0, 0, 42)},    {30, rgb(0, 0, 62)},
      {31, rgb(0, 0, 63)},    {63, rgb(0, 0, 63)},  {101, rgb(63, 13, 13)}, {104, rgb(63, 52, 52)},
      {105, rgb(63, 39, 39)}, {108, rgb(63, 0, 0)}, {200, rgb(0, 0, 0)},    {201, rgb(35, 63, 0)},
      {240, rgb(63, 0, 0)},   {249, rgb(0, 63, 0)}, {250, rgb(63, 63, 0)},  {251, rgb(0, 63, 0)},
      {252, rgb(35, 63, 35)}, {253, rgb(0, 63, 0)}, {255, rgb(63, 0, 63)},
  };
  for (const auto& planned : kPlan) {
    EXPECT_EQ(entry(planned.index), planned.colour) << "entry " << planned.index;
  }
  // The entries the game palette may write. The rest have to keep their default colours, so an
  // added colour must be listed here too.
  std::set<int> written = {200, 201, 240, 249, 250, 251, 252, 253, 255};
  for (int i = 0; i <= 63; ++i) written.insert(i);
  for (int i = 101; i <= 108; ++i) written.insert(i);
  for (int i = 0; i < 256; ++i) {
    if (!written.contains(i)) {
      EXPECT_EQ(entry(i), defaultPalette()[i]) << "entry " << i;
    }
  }
  for (int i = 101; i <= 108; ++i) EXPECT_EQ(records.lettering(i), colourOf(entry(i)));
  // The record for 100 is black although the screen's entry 100 keeps its default; the two agree
  // only after the lettering colours are applied.
  EXPECT_EQ(records.lettering(100), PaletteColour{});
}

TEST_F(PaletteTest, FadeToColourStepsEveryComponentOnePerPass) {
  for (const Rgb6 target : {rgb(0, 0, 0), rgb(63, 63, 63), rgb(10, 40, 63)}) {
    // Setting the mode brings the default palette back. Without it the second fade would start
    // from the first one's target, and the expected start would be wrong.
    machine.machine.setScreenMode(ScreenMode::kGraphics);
    picturesShown.clear();
    finishNow(fadeToColour(machine.machine, target.red, target.green, target.blue));
    expectStepwiseFade(defaultPalette(), [&](int) { return target; });
  }
}

TEST_F(PaletteTest, FadeToSavedAfterBlackOutRestoresTheSavedPalette) {
  setGamePalette(machine.machine, records);
  const Palette game = screen().palette();
  savePalette(machine.machine, records);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(records.saved[i], colourOf(game[i]));
  blackOutPalette(machine.machine);
  // An assertion, since the fade below is checked from an all-black start.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(entry(i), Rgb6{}) << "entry " << i;
  finishNow(fadeToSaved(machine.machine, records));
  expectStepwiseFade(Palette{}, [&](int i) { return game[i]; });
}

TEST_F(PaletteTest, FadeToSavedComesBackFromAnyPalette) {
  // Saved before the game palette is set, so the fade has to undo that palette and end on the
  // defaults.
  savePalette(machine.machine, records);
  setGamePalette(machine.machine, records);
  const Palette start = screen().palette();
  finishNow(fadeToSaved(machine.machine, records));
  expectStepwiseFade(start, [](int i) { return defaultPalette()[i]; });
}

// A fade takes each pass in one go; the game's own pass reads and writes every entry through
// the colour registers. Both are run side by side, to targets inside and outside 0..63 (the
// registers wrap those), and must leave the same palette after every pass and the registers
// where the next read and write without an index go.
TEST_F(PaletteTest, AFadeIsThePortsPassByPass) {
  // The third target cannot be reached: a red of 63 steps to 64 on its way to 100, which the
  // registers store as 0, and the climb begins again.
  for (const PaletteColour target :
       {PaletteColour{0, 0, 0}, PaletteColour{63, 20, 1}, PaletteColour{100, -1, 64}}) {
    setGamePalette(machine.machine, records);
    WatchedMachine byPorts;
    // Copied from the live entries, because setGamePalette leaves some untouched and in later
    // rounds those still hold what the fade before left behind.
    for (int i = 0; i < 256; ++i) {
      setPaletteEntry(byPorts.machine, i, entry(i).red, entry(i).green, entry(i).blue);
    }
    finishNow(fadeToColour(machine.machine, target.red, target.green, target.blue));
    ASSERT_EQ(picturesShown.size(), 64u);
    for (const Palette& shown : picturesShown) {
      for (int i = 0; i < 256; ++i) {
        const PaletteColour now = getPaletteEntry(byPorts.machine, i);
        const auto step = [](int from, int to) { return from + (to > from) - (to < from); };
        setPaletteEntry(byPorts.machine, i, step(now.red, target.red),
                        step(now.green, target.green), step(now.blue, target.blue));
      }
      ASSERT_TRUE(byPorts.screen().palette() == shown)
          << target.red << "," << target.green << "," << target.blue;
    }
    // Reads and writes here give no index, so they land wherever the last pass left the registers.
    // The different amounts, 1 and 2, make a shifted position show up in the comparison below.
    for (Screen* registers : {&screen(), &byPorts.screen()}) {
      registers->writePaletteData(registers->readPaletteData() + 1);
      registers->writePaletteData(registers->readPaletteData() + 2);
    }
    EXPECT_TRUE(screen().palette() == byPorts.screen().palette());
    picturesShown.clear();
  }
}

TEST_F(PaletteTest, WallFlashesRunBlueGreenRedThenBlueAgain) {
  const struct {
    int selector;
    Rgb6 entry20;
    Rgb6 entry0;
    Rgb6 entry63;
  } kFlashes[] = {
      {1, rgb(0, 0, 42), rgb(0, 0, 2), rgb(0, 0, 63)},
      {2, rgb(0, 42, 0), rgb(0, 2, 0), rgb(0, 63, 0)},
      {3, rgb(42, 0, 0), rgb(2, 0, 0), rgb(63, 0, 0)},
      {1, rgb(0, 0, 42), rgb(0, 0, 2), rgb(0, 0, 63)},
  };
  // 0 stands for no flash yet. The selector is advanced before the colours are set and goes from 3
  // back to 1, so 0 does not return.
  int selector = 0;
  for (const auto& flash : kFlashes) {
    flashWalls(machine.machine, selector);
    EXPECT_EQ(selector, flash.selector);
    EXPECT_EQ(entry(20), flash.entry20);
    EXPECT_EQ(entry(0), flash.entry0);
    EXPECT_EQ(entry(63), flash.entry63);
    EXPECT_EQ(entry(64), defaultPalette()[64]);
  }
}

TEST_F(PaletteTest, RestoringTheWallsGivesTheBlueRampBack) {
  setGamePalette(machine.machine, records);
  const Palette game = screen().palette();
  // The next flash takes the selector to 3, the red walls, which differ clearly from the blue ramp
  // to be restored.
  int selector = 2;
  flashWalls(machine.machine, selector);
  ASSERT_EQ(entry(20), rgb(42, 0, 0));
  restoreWallColours(machine.machine);
  EXPECT_EQ(screen().palette(), game);
}

TEST_F(PaletteTest, RotationMovesEachLetteringColourDownOnePlace) {
  setGamePalette(machine.machine, records);
  // Copies of the records and the palette, since the rotation changes the records in place.
  const PaletteRecords start = records;
  const Palette shown = screen().palette();

  rotateLettering(records);
  EXPECT_EQ(records.lettering(101), (PaletteColour{63, 26, 26}));
  // The last place takes the colour that the first one held, so none of the eight is lost.
  EXPECT_EQ(records.lettering(108), (PaletteColour{63, 13, 13}));
  for (int i = 101; i <= 107; ++i) EXPECT_EQ(records.lettering(i), start.lettering(i + 1));
  EXPECT_EQ(records.lettering(100), PaletteColour{});
  EXPECT_EQ(screen().palette(), shown) << "rotating alone changes no entry";

  // One rotation is already done; seven more make eight, a full round back to the start.
  for (int call = 2; call <= 8; ++call) rotateLettering(records);
  EXPECT_EQ(records.letteringColours, start.letteringColours);
}

TEST_F(PaletteTest, ApplyingWritesEntries100To108FromTheRecords) {
  setGamePalette(machine.machine, records);
  // If entry 100 were black already, the check that applying turns it black would prove nothing.
  ASSERT_NE(entry(100), Rgb6{}) << "the mode's own entry 100 is not black";
  rotateLettering(records);
  rotateLettering(records);
  applyLetteringColours(machine.machine, records);
  EXPECT_EQ(entry(100), Rgb6{});
  for (int i = 101; i <= 108; ++i) EXPECT_EQ(colourOf(entry(i)), records.lettering(i));
  // Two rotations bring the colour of entry 103 to 101.
  EXPECT_EQ(entry(101), rgb(63, 39, 39));
  EXPECT_EQ(entry(99), defaultPalette()[99]);
  EXPECT_EQ(entry(109), defaultPalette()[109]);
}

}  // namespace
}  // namespace crunchlet
