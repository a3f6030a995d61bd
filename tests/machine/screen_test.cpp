/*
 * Tests the screen's pixel store and its palette, without a machine around it. Pixels go in
 * through plot and come back through readPixel or the raw pixel array. Palette entries are reached
 * as on the hardware ports: an index is chosen first, then components follow one at a time in the
 * order red, green, blue. The screen remembers the entry and the component between calls, and
 * several tests depend on when that memory moves on or starts again.
 */
#include "machine/screen.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(Screen, StartsBlackWithABlackPalette) {
  Screen screen;
  // ASSERT stops at the first wrong pixel instead of reporting up to 64,000 of them.
  for (std::uint8_t pixel : screen.pixels()) ASSERT_EQ(pixel, 0);
  for (const Rgb6& entry : screen.palette()) ASSERT_EQ(entry, Rgb6{});
}

TEST(Screen, ReadPixelAnswersMinusOneOffTheScreen) {
  Screen screen;
  screen.plot(319, 199, 9);
  screen.plot(0, 0, 4);
  struct Case {
    int x, y, expected;
  };
  // -1 cannot be mistaken for a colour, while a black pixel on the screen answers 0.
  for (const Case& c : {Case{-1, 0, -1}, Case{320, 5, -1}, Case{0, 200, -1}, Case{0, -1, -1},
                        Case{319, 199, 9}, Case{0, 0, 4}, Case{1, 0, 0}}) {
    EXPECT_EQ(screen.readPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(Screen, PlotOffTheScreenChangesNothing) {
  Screen screen;
  // Without a range check, (320, 10) would land on offset 3520, which is pixel (0, 11). That is
  // why the whole screen is searched afterwards.
  for (auto [x, y] : {std::pair{320, 10}, {-1, 10}, {10, 200}, {10, -1}}) screen.plot(x, y, 7);
  for (std::uint8_t pixel : screen.pixels()) ASSERT_EQ(pixel, 0);
}

TEST(Screen, PlotKeepsTheLowEightBitsOfTheColour) {
  Screen screen;
  // 0x1FA is 506; dropping 256 leaves 250, or 0xFA.
  screen.plot(3, 4, 0x1FA);
  EXPECT_EQ(screen.readPixel(3, 4), 0xFA);
  EXPECT_EQ(screen.pixels()[4 * kScreenWidth + 3], 0xFA);  // stored row by row
}

TEST(Screen, GraphicsModeClearsPixelsAndLoadsTheDefaultPalette) {
  Screen screen;
  screen.plot(100, 100, 5);
  screen.writePaletteIndexForWrite(14);
  screen.writePaletteData(1);  // leaves the component counter part-way through an entry
  screen.resetForGraphicsMode();
  for (std::uint8_t pixel : screen.pixels()) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(screen.palette(), defaultPalette());
  // Literal values, because the comparison above relies on defaultPalette() itself.
  EXPECT_EQ(screen.palette()[14], (Rgb6{63, 63, 21}));
  EXPECT_EQ(screen.palette()[255], (Rgb6{0, 0, 0}));
  // The port state starts afresh: three data writes fill entry 0 whole.
  screen.writePaletteData(1);
  screen.writePaletteData(2);
  screen.writePaletteData(3);
  EXPECT_EQ(screen.palette()[0], (Rgb6{1, 2, 3}));
}

TEST(Screen, DefaultPaletteEntries) {
  struct Case {
    int index;
    Rgb6 colour;
  };
  const Case cases[] = {
      {1, {0, 0, 42}},     {6, {42, 21, 0}},   {14, {63, 63, 21}},  {15, {63, 63, 63}},
      {16, {0, 0, 0}},     {23, {24, 24, 24}}, {31, {63, 63, 63}},  {32, {0, 0, 63}},
      {36, {63, 0, 63}},   {40, {63, 0, 0}},   {44, {63, 63, 0}},   {55, {0, 16, 63}},
      {56, {31, 31, 63}},  {104, {0, 0, 28}},  {131, {24, 14, 28}}, {200, {8, 8, 16}},
      {247, {11, 12, 16}}, {248, {0, 0, 0}},   {255, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rgb6& entry = defaultPalette()[c.index];
    // The casts make the components print as numbers; a byte-sized type would be streamed as a
    // character.
    EXPECT_EQ(entry, c.colour) << "entry " << c.index << " is (" << int(entry.red) << ", "
                               << int(entry.green) << ", " << int(entry.blue) << ")";
  }
}

TEST(PalettePorts, WritesAdvanceToTheNextEntryAfterBlue) {
  Screen screen;
  screen.resetForGraphicsMode();
  screen.writePaletteIndexForWrite(250);
  // Three values fill entry 250 and the fourth goes to the red of 251. It shows up at once,
  // without waiting for green and blue.
  for (int value : {63, 63, 0, 42}) screen.writePaletteData(value);
  EXPECT_EQ(screen.palette()[250], (Rgb6{63, 63, 0}));
  EXPECT_EQ(screen.palette()[251], (Rgb6{42, 0, 0}));
}

TEST(PalettePorts, WriteIndexWrapsFrom255To0) {
  Screen screen;
  screen.writePaletteIndexForWrite(255);
  for (int value : {1, 2, 3, 4, 5, 6}) screen.writePaletteData(value);
  EXPECT_EQ(screen.palette()[255], (Rgb6{1, 2, 3}));
  EXPECT_EQ(screen.palette()[0], (Rgb6{4, 5, 6}));
}

TEST(PalettePorts, ReadsReturnWholeEntriesInTurn) {
  Screen screen;
  screen.resetForGraphicsMode();
  screen.writePaletteIndexForRead(14);
  // Six reads cover two entries, so the step from 14 to 15 needs no new index.
  int values[6];
  for (int& value : values) value = screen.readPaletteData();
  EXPECT_EQ(values[0], 63);
  EXPECT_EQ(values[1], 63);
  EXPECT_EQ(values[2], 21);
  EXPECT_EQ(values[3], 63);  // entry 15
  EXPECT_EQ(values[4], 63);
  EXPECT_EQ(values[5], 63);
}

TEST(PalettePorts, ANewIndexRestartsAtRed) {
  Screen screen;
  screen.resetForGraphicsMode();
  screen.writePaletteIndexForWrite(20);
  // Leaves entry 20 with green next. If choosing entry 30 kept that place, the 1 below would end
  // up in green.
  screen.writePaletteData(9);
  screen.writePaletteIndexForWrite(30);
  for (int value : {1, 2, 3}) screen.writePaletteData(value);
  EXPECT_EQ(screen.palette()[30], (Rgb6{1, 2, 3}));
  screen.writePaletteIndexForRead(30);
  screen.readPaletteData();
  screen.writePaletteIndexForRead(30);
  // The discarded read took the red of entry 30; without a restart this one would give 2.
  EXPECT_EQ(screen.readPaletteData(), 1);
}

}  // namespace
}  // namespace crunchlet
