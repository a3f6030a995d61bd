#include "host/window/prescale.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace crunchlet {
namespace {

// Every screen pixel a colour of its own, so that a block in the wrong place shows.
std::vector<std::uint32_t> numberedScreen() {
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint32_t>(i);
  return colours;
}

TEST(PrescaleTest, EveryPixelBecomesAWholeBlock) {
  const std::vector<std::uint32_t> screen = numberedScreen();
  for (auto [factorX, factorY] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{4, 5}}) {
    // Rows wider than the picture, as a texture's may be, with their ends left alone.
    const std::ptrdiff_t pitch = kScreenWidth * factorX + 7;
    const std::uint32_t untouched = 0xDEADBEEF;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * kScreenHeight * factorY,
                                   untouched);
    prescale(screen, factorX, factorY, out.data(), pitch);
    int wrong = 0;
    for (std::ptrdiff_t y = 0; y < kScreenHeight * factorY; ++y) {
      for (std::ptrdiff_t x = 0; x < pitch; ++x) {
        std::uint32_t expected =
            x < kScreenWidth * factorX
                ? screen[static_cast<std::size_t>(y / factorY * kScreenWidth + x / factorX)]
                : untouched;
        wrong += out[static_cast<std::size_t>(y * pitch + x)] != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << factorX << " x " << factorY;
  }
}

}  // namespace
}  // namespace crunchlet
