/*
 * Checks the player's icon from drawing to disk. One test compares the 16-pixel icon with a
 * hand-drawn grid, and another derives the expected pixels of several sizes from the sprite the
 * game itself builds. The remaining tests write icons as PNG, directly or through the real
 * program, and take what playerIcon returns as the truth, so they show that the bytes survive the
 * trip and not that the drawing is right.
 */
#include "host/picture/player_icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "actors/sprites.h"
#include "host/picture/write_icon.h"
#include "palette/colours.h"
#include "palette/palette.h"
#include "support/hosts/test_host.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
// Colours are compared on all four channels, so a transparent pixel must also be black to match.
constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kPlayerYellow = {255, 255, 0, 255};  // entry 250 of the game palette, (63, 63, 0)

Rgba pixelOf(const IconPicture& icon, int x, int y) {
  // Rows are packed without padding, four bytes a pixel: in a 16-pixel icon, (2, 2) starts at byte
  // 4 * (2 * 16 + 2) = 136. Nothing checks the range here, so callers assert the size of rgba
  // first.
  const std::uint8_t* pixel = &icon.rgba[4 * (y * icon.size + x)];
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The left-facing image the panel shows for each life, drawn in-process.
ImageBuffer playerFacingLeft() {
  test_support::TestMachine test;
  Game game;
  buildPlayerSprites(test.machine, game);
  return game.playerSprites.left;
}

TEST(PlayerIcon, SixteenPixelsShowThePanelsLifeIconTwiceAcrossAndAsTallAsInTheWindow) {
  // The disc is 6 x 5 pixels of the screen; shown 4:3, each row is 2.4 icon pixels tall.
  const char* const kExpected[16] = {
      "................", "................", "..##########....", "..##########....",
      "..##########....", "....##########..", "....##########..", "......########..",
      "......########..", "......########..", "....##########..", "....##########..",
      "..##########....", "..##########....", "................", "................",
  };
  // The 2.4 is rounded to whole rows: the five sprite rows take 3, 2, 3, 2 and 2 icon rows, 12 in
  // all, which leaves two clear rows above and below.
  const IconPicture icon = playerIcon(16);
  ASSERT_EQ(icon.size, 16);
  ASSERT_EQ(icon.rgba.size(), 4u * 16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(pixelOf(icon, x, y), kExpected[y][x] == '#' ? kPlayerYellow : kClear)
          << x << ", " << y;
    }
  }
}

TEST(PlayerIcon, EverySizeIsTheGamesImageEnlargedAndCentred) {
  const ImageBuffer image = playerFacingLeft();
  for (const int size : {kSmallestIcon, 32, 48, 64, 100, 128, 256, kLargestIcon}) {
    SCOPED_TRACE(size);
    const IconPicture icon = playerIcon(size);
    ASSERT_EQ(icon.rgba.size(), 4u * size * size);
    // The disc spans columns 2..7 and rows 2..6 of the 9 x 9 image: 6 wide and, shown 4:3,
    // 6 tall, so it is enlarged by size / 6 both ways.
    const int scale = size / 6;
    // The division for the scale drops the remainder, which becomes the border: size 32 gives
    // scale 5, a disc of 30 and an offset of 1; size 100 gives 16, 96 and 2.
    const int offset = (size - 6 * scale) / 2;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const bool inDisc =
            x >= offset && x < offset + 6 * scale && y >= offset && y < offset + 6 * scale;
        // inDisc comes first so that the sprite is read only at the disc's own columns and rows.
        // At size 32 the last icon row, y = 30, gives 2 + 29 * 5 / 30 = 6, the disc's bottom row.
        const bool body =
            inDisc && image.pixel(2 + (x - offset) / scale, 2 + (y - offset) * 5 / (6 * scale)) ==
                          colour::kPlayer;
        // FAIL leaves the whole test at the first wrong pixel, so one bad size doesn't report
        // thousands, and the sizes after it go unchecked.
        if (pixelOf(icon, x, y) != (body ? kPlayerYellow : kClear)) {
          FAIL() << "pixel " << x << ", " << y;
        }
      }
    }
  }
}

TEST(PlayerIcon, WritesAnRgbaPng) {
  const test_support::TemporaryDirectory directory;
  const IconPicture icon = playerIcon(48);
  writeIcon(icon, directory.file("icon.png"));
  const test_support::PngContents png = test_support::readPng(directory.file("icon.png"));
  EXPECT_EQ(png.width, 48u);
  EXPECT_EQ(png.height, 48u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.pixels, icon.rgba);
}

// As every file the program writes: whole beside its name, then renamed over it, so another
// name of the file it replaces keeps the old contents.
TEST(PlayerIcon, ReplacesTheFileThereInsteadOfWritingIntoIt) {
  const test_support::TemporaryDirectory directory;
  std::ofstream(directory.file("icon.png")) << "an older icon";
  std::filesystem::create_hard_link(directory.file("icon.png"), directory.file("other-name.png"));
  writeIcon(playerIcon(32), directory.file("icon.png"));
  EXPECT_EQ(test_support::readPng(directory.file("icon.png")).pixels, playerIcon(32).rgba);
  std::ifstream other(directory.file("other-name.png"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "an older icon");
  // The two entries are icon.png and its other name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2)
      << "a file was left beside";
}

TEST(PlayerIcon, TheProgramWritesTheIconOrSaysWhyNot) {
  const test_support::TemporaryDirectory directory;
  const test_support::ProgramRun written =
      test_support::runProgram({"--write-icon", "32", "icon.png"}, directory.path().string());
  EXPECT_EQ(written.exitStatus, 0) << written.standardError;
  // The picture drawn in the program's own process must equal the one drawn here, byte for byte.
  EXPECT_EQ(test_support::readPng(directory.file("icon.png")).pixels, playerIcon(32).rgba);

  const test_support::ProgramRun unwritable = test_support::runProgram(
      {"--write-icon", "32", "no/such/folder/icon.png"}, directory.path().string());
  EXPECT_EQ(unwritable.exitStatus, 1);
  EXPECT_NE(unwritable.standardError.find("cannot write the icon no/such/folder/icon.png"),
            std::string::npos)
      << unwritable.standardError;
}

}  // namespace
}  // namespace crunchlet
