/*
 * Runs the title screen on a watched machine and looks at it through two hooks, one for presented
 * pictures and one for keyboard reads. The hooks copy what they need while the title is up,
 * because it clears the screen before it ends. One test follows a single pass from the fade to the
 * key and measures where each line of lettering lies. The other lets the prompt bounce for 303
 * reads and compares its edges with a worked-out path.
 */
#include "game/title_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "palette/colours.h"
#include "palette/palette.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

using test_support::WatchedMachine;

// The rows scanned for the prompt, both ends included. They reach a little beyond its lettering,
// which lies within rows 174 to 184.
constexpr int kBannerTop = 172;
constexpr int kBannerBottom = 185;

// Leftmost and rightmost lit column of the prompt's rows.
struct Extent {
  // Starts inverted, beyond both edges, so the first lit pixel sets both sides. If nothing is lit,
  // right stays -1, which is how an empty band is told.
  int left = kScreenWidth;
  int right = -1;
};

Extent bannerExtent(const Screen& screen) {
  Extent extent;
  for (int y = kBannerTop; y <= kBannerBottom; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.readPixel(x, y) == 0) continue;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
    }
  }
  return extent;
}

class TitleScreenTest : public ::testing::Test {
 protected:
  // As start-up leaves it: the menu's colour in entry 255, saved, then blacked out.
  TitleScreenTest() {
    // The order matters: the colour must be in place before the palette is saved, and the save
    // must come before the blackout, or the fade would be checked against black.
    setPaletteEntry(test.machine, colour::kPellet, 55, 23, 55);
    savePalette(test.machine, game.palette);
    blackOutPalette(test.machine);
  }

  WatchedMachine test;
  Game game;
};

TEST_F(TitleScreenTest, LetteringIsDrawnInTheDarkFadesInAndAWaitingKeyEndsAfterOneStep) {
  Pixels firstPicture{};
  Palette firstPalette{};
  test.host.onPicture = [&] {
    // Only the picture at count 1 is kept. Without this return each later picture would replace
    // the copies and push another key.
    if (test.host.presentedPictures != 1) return;
    firstPicture = test.screen().pixels();
    firstPalette = test.screen().palette();
    test.machine.keyboard().push(Keystroke::ofCharacter(' '));  // pressed during the fade
  };
  Pixels atRead{};
  Palette paletteAtRead{};
  std::int64_t loopsPerTickAtRead = 0;
  test.host.onKeyboardRead = [&](long) {
    atRead = test.screen().pixels();
    paletteAtRead = test.screen().palette();
    loopsPerTickAtRead = game.delay.loopsPerTick;
  };
  // Starting from 0 is what lets a positive value at the read prove that this run calibrated the
  // delay.
  ASSERT_EQ(game.delay.loopsPerTick, 0);
  finishNow(titleScreen(test.machine, game));

  EXPECT_EQ(test.machine.keyboardReads(), 1);
  // All 64 pictures come although the key has been waiting since the first, so a waiting key does
  // not cut the fade short.
  EXPECT_EQ(test.host.presentedPictures, 64);
  for (const Rgb6& entry : firstPalette) {
    ASSERT_LE(std::max({entry.red, entry.green, entry.blue}), 1) << "one pass from black";
  }
  for (int i = 0; i < 256; ++i) {
    const PaletteColour& saved = game.palette.saved[i];
    ASSERT_EQ(paletteAtRead[i],
              (Rgb6{static_cast<std::uint8_t>(saved.red), static_cast<std::uint8_t>(saved.green),
                    static_cast<std::uint8_t>(saved.blue)}))
        << "entry " << i;
  }
  EXPECT_GT(loopsPerTickAtRead, 0) << "the banner step's delay calibrated";
  // Stops above row 172, because the prompt moves a step between the two copies and its own rows
  // differ.
  for (int y = 0; y < kBannerTop; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(atRead[y * kScreenWidth + x], firstPicture[y * kScreenWidth + x])
          << "all but the prompt was there before the fade; " << x << "," << y;
    }
  }
  for (std::uint8_t pixel : test.screen().pixels()) ASSERT_EQ(pixel, 0) << "cleared at the end";
  EXPECT_EQ(test.machine.keyboard().size(), 0u);

  // Each line in its own band of rows, in its own colours, within its own columns: from
  // its origin to one block past its last character. Blocks of one pixel show no fill.
  using namespace colour::standard;
  // Rows and colours are exact demands, while left and right are outer limits: the first line may
  // light columns 50 to 269, as 50 + 3 * 73 is 269.
  const struct {
    int top, bottom, left, right;
    std::set<int> colours;
  } kLines[] = {
      {8, 45, 50, 50 + 3 * 73, {kCyan, kGreen, kYellow, kDarkGrey}},
      {56, 64, 60, 60 + 201, {kLightRed}},
      {72, 88, 70, 70 + 4 * 41, {kLightBlue, kRed}},
      {101, 109, 95, 95 + 113, {kLightMagenta}},
      {119, 129, 75, 75 + 161, {kCyan, kMagenta}},
      {134, 144, 120, 120 + 65, {kLightGrey, kMagenta, kBrown}},
      {154, 164, 0, 319, {kBrown, kMagenta, kLightGrey}},
      {174, 184, 91, 91 + 121, {kYellow, kMagenta, kBrown}},  // moved one step right
  };
  // The row carries over from one line to the next, so the table must stay sorted from top to
  // bottom with no bands overlapping.
  int y = 0;
  for (const auto& line : kLines) {
    for (; y < line.top; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        ASSERT_EQ(atRead[y * kScreenWidth + x], 0) << "between lines at " << x << "," << y;
      }
    }
    std::set<int> seen;
    Extent extent;
    for (; y <= line.bottom; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int pixel = atRead[y * kScreenWidth + x];
        if (pixel == 0) continue;
        seen.insert(pixel);
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
      }
    }
    EXPECT_EQ(seen, line.colours) << "line at " << line.top;
    EXPECT_GE(extent.left, line.left) << "line at " << line.top;
    EXPECT_LE(extent.right, line.right) << "line at " << line.top;
    if (line.left == 0 && line.right == kScreenWidth - 1) {
      EXPECT_EQ(extent.left, 0) << "the address spans the width";
      EXPECT_EQ(extent.right, kScreenWidth - 1) << "the address spans the width";
    }
  }
  EXPECT_EQ(bannerExtent(test.screen()).right, -1);
}

TEST_F(TitleScreenTest, PromptBouncesBetween0And194WithoutATrail) {
  std::vector<Extent> extents;
  // One extent for each read, in order, so read n is found at index n - 1.
  test.host.onKeyboardRead = [&](long) { extents.push_back(bannerExtent(test.screen())); };
  // From 87 it moves right: reaches 194 at read 107, 0 at read 301, and is at 2 at read 303.
  test.host.keysBeforeRead[303] = {Keystroke::ofCharacter('q')};
  finishNow(titleScreen(test.machine, game));

  ASSERT_EQ(extents.size(), 303u);
  // One column a read: read 1 gives 88, read 107 gives 194, read 108 gives 193, read 301 gives 0
  // and read 303 gives 2.
  const auto bannerX = [](long read) {
    if (read <= 107) return 87 + static_cast<int>(read);
    if (read <= 301) return 194 - static_cast<int>(read - 107);
    return static_cast<int>(read - 301);
  };
  const Extent first = extents[0];
  // The distance from the banner's origin to its first and last lit column is measured once, at
  // read 1, and must then hold at every read.
  const int lead = first.left - bannerX(1);
  const int tail = first.right - bannerX(1);
  EXPECT_GE(lead, 3) << "a black margin left of the lettering";
  for (long read = 1; read <= 303; ++read) {
    const Extent& seen = extents[read - 1];
    // A column left lit behind the moving prompt would widen the extent on one side, so matching
    // both edges rules out a trail.
    ASSERT_EQ(seen.left, bannerX(read) + lead) << "read " << read;
    ASSERT_EQ(seen.right, bannerX(read) + tail) << "read " << read;
  }
  EXPECT_LE(bannerX(107) + tail, 319);
}

}  // namespace
}  // namespace crunchlet
