// Reading a PNG file as any viewer would.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace crunchlet::test_support {

// What a PNG file holds, read with libpng's own reader so that a test sees the file as any
// viewer would.
struct PngContents {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int colourType = -1;
  int bitDepth = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> pixels;  // row by row, one byte a pixel at depth 8
};

// Fails the calling test (returns empty contents) when the file is no readable PNG.
PngContents readPng(const std::string& path);

}  // namespace crunchlet::test_support
