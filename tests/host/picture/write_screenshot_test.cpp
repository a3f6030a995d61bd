/*
 * Writes a made-up screen with writeScreenshot, reads the file back with readPng and compares its
 * size, format, palette and pixels with what went in. A second case aims the writer at a folder
 * that doesn't exist and checks the whole error text.
 */
#include "host/picture/write_screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include "support/readers/png_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::PngContents;
using test_support::readPng;
using test_support::TemporaryDirectory;

TEST(PngSnapshot, WritesTheIndexedScreenWithTheScaledPalette) {
  Pixels pixels{};
  // The values repeat every 251 pixels, which doesn't divide the 320 of a row, so neighbouring
  // rows differ and a shifted or swapped row would show.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
  // The pattern stops at 250; this pixel brings in the highest index, 255.
  pixels[kScreenWidth * kScreenHeight - 1] = 255;
  Palette palette{};
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64),
                  static_cast<std::uint8_t>(i / 4)};
  }
  // Replaces the loop's {63, 0, 63}, which scales without a remainder, by values that leave one.
  palette[255] = {55, 23, 55};
  const TemporaryDirectory directory;
  const std::string path = directory.file("screen.png");

  writeScreenshot(pixels, palette, path);

  const PngContents png = readPng(path);
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    const auto scaled = [](int v) { return static_cast<std::uint8_t>(255 * v / 63); };
    const std::array<std::uint8_t, 3> expected = {scaled(palette[i].red), scaled(palette[i].green),
                                                  scaled(palette[i].blue)};
    EXPECT_EQ(png.palette[i], expected) << "entry " << i;
  }
  // Cut down, not rounded: 55 -> 222.6 and 23 -> 93.1.
  EXPECT_EQ(png.palette[255], (std::array<std::uint8_t, 3>{222, 93, 222}));
  // Entry 63 has red 63 % 64 = 63, the brightest level, which must reach the full 255.
  EXPECT_EQ(png.palette[63][0], 255);
  // Given both ends of both ranges, std::equal also fails when the pixel counts differ.
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), png.pixels.begin(), png.pixels.end()));
}

TEST(PngSnapshot, AnUnwritableFileNamesTheFileAndTheReason) {
  const TemporaryDirectory directory;
  // The folder "missing" is never made, so the file can't be opened.
  const std::string path = directory.file("missing/screen.png");
  try {
    writeScreenshot(Pixels{}, Palette{}, path);
    FAIL() << "no error";
  } catch (const ScreenshotError& error) {
    EXPECT_EQ(error.what(), "cannot write the picture " + path + ": No such file or directory");
  }
}

}  // namespace
}  // namespace crunchlet
