// Reading an animated GIF frame by frame, as a viewer shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace crunchlet::test_support {

using Colour = std::array<std::uint8_t, 3>;

// One frame of an animated GIF as a viewer shows it: the whole canvas of colour indices
// after the frame is drawn and the colours it shows, the colour table the frame is drawn
// with, and its rectangle.
struct GifFrame {
  std::vector<std::uint8_t> canvas;
  std::vector<Colour> shown;
  std::vector<std::array<std::uint8_t, 3>> colours;
  bool localColours = false;
  int left = 0, top = 0, width = 0, height = 0;
  int delay = 0;  // hundredths of a second
};

struct GifContents {
  int width = 0;
  int height = 0;
  std::vector<GifFrame> frames;
  int totalDelay() const;
};

// Read with giflib's own reader; fails the calling test (empty contents) on an unreadable file.
GifContents readGif(const std::string& path);

}  // namespace crunchlet::test_support
