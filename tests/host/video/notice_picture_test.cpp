#include "host/video/notice_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/glyph.h"

namespace crunchlet {
namespace {

constexpr std::uint32_t kLetter = 0xFFFFFFFF;

TEST(NoticePicture, SpellsTheTextInTheGamesLettersOnABox) {
  const NoticePicture notice = noticePicture("Hi");
  ASSERT_EQ(notice.size, (PixelSize{2 * 8 + 6, 8 + 6}));
  for (int y = 0; y < notice.size.height; ++y) {
    for (int x = 0; x < notice.size.width; ++x) {
      const int letter = (x - 3) / 8;
      const bool inLetters = x >= 3 && x < 3 + 16 && y >= 3 && y < 3 + 8;
      const bool lit = inLetters && test_support::glyphPixel("Hi"[letter], (x - 3) % 8, y - 3);
      const std::uint32_t pixel = notice.argb[static_cast<std::size_t>(y * notice.size.width + x)];
      EXPECT_EQ(pixel == kLetter, lit) << x << "," << y;
      if (!lit) {
        EXPECT_LT(pixel >> 24, 0xFFu) << "the box lets the picture through";
      }
    }
  }
}

// Its box fits the smallest window.
TEST(NoticePicture, ALongTextIsCutToFitTheScreensWidth) {
  EXPECT_EQ(noticePicture(std::string(39, 'x')).size.width, 39 * 8 + 6);
  EXPECT_EQ(noticePicture(std::string(60, 'x')).size.width, 39 * 8 + 6);
}

TEST(NoticePicture, SitsCentredNearThePicturesFootInWholeSteps) {
  const struct {
    PixelRect picture;
    PixelSize notice;
    PixelRect place;
  } cases[] = {
      // 3 window pixels to a screen pixel: the notice is as large as the game's own text.
      {{0, 0, 960, 720}, {100, 14}, {330, 720 - 42 - 18, 300, 42}},
      // Letterboxed in full screen: within the picture, not the bars.
      {{240, 0, 1440, 1080}, {100, 14}, {240 + 470, 1080 - 70 - 30, 500, 70}},
      // The smallest window still holds it, at one step.
      {{0, 0, 320, 240}, {318, 14}, {1, 240 - 14 - 6, 318, 14}},
      // Made smaller rather than wider than the picture.
      {{0, 0, 640, 1000}, {300, 14}, {20, 1000 - 28 - 12, 600, 28}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(noticePlace(test.picture, test.notice), test.place)
        << test.picture.width << "x" << test.picture.height;
  }
}

}  // namespace
}  // namespace crunchlet
