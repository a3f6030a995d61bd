/*
 * Checks copying a rectangle of the screen into a word buffer and drawing it back with kPset or
 * kXor. The fixture paints a known pattern; the tests capture from it, then compare the buffer or
 * the screen with that pattern. A buffer holds two header words followed by one byte per pixel, so
 * its capacity decides which images fit. A header must be in place before drawing, since drawImage
 * goes by the size it states.
 */
#include "machine/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "machine/errors.h"

namespace crunchlet {
namespace {

// A screen with a different colour at every pixel near the sprite square.
class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    // Steps of 7 across and 13 down keep the 81 colours of a 9 x 9 square distinct, so a pixel
    // copied to the wrong place shows up.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) screen.plot(x, y, (x * 7 + y * 13) % 256);
    }
  }
  Screen screen;
};

TEST_F(ImageTest, CaptureStoresTheHeaderAndThePixelsRowByRow) {
  ImageBuffer buffer(51);
  captureImage(screen, 91, 101, 99, 109, buffer);
  // The width is stored in bits, 9 pixels of 8 bits each, while the height is a plain row count.
  EXPECT_EQ(buffer.words()[0], 72);
  EXPECT_EQ(buffer.words()[1], 9);
  EXPECT_EQ(buffer.width(), 9);
  EXPECT_EQ(buffer.height(), 9);
  // Bytes 4 and 5 are the first two pixels, the lower-addressed byte in the low half.
  EXPECT_EQ(buffer.words()[2], screen.readPixel(91, 101) | (screen.readPixel(92, 101) << 8));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      ASSERT_EQ(buffer.pixel(x, y), screen.readPixel(91 + x, 101 + y)) << x << "," << y;
    }
  }
}

TEST_F(ImageTest, CornersMayComeInAnyOrder) {
  ImageBuffer reference(51);
  captureImage(screen, 91, 101, 99, 109, reference);
  for (auto [x1, y1, x2, y2] :
       {std::tuple{99, 109, 91, 101}, {91, 109, 99, 101}, {99, 101, 91, 109}}) {
    ImageBuffer buffer(51);
    captureImage(screen, x1, y1, x2, y2, buffer);
    EXPECT_TRUE(std::ranges::equal(buffer.words(), reference.words()))
        << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST_F(ImageTest, CaptureNeedsRoomAndAnOnScreenRectangle) {
  ImageBuffer justEnough(43);  // 86 bytes for the 85 of a 9 x 9 image
  EXPECT_NO_THROW(captureImage(screen, 91, 101, 99, 109, justEnough));
  // 84 bytes, one short of the 4 header bytes plus 81 pixels.
  ImageBuffer tooShort(42);
  EXPECT_THROW(captureImage(screen, 91, 101, 99, 109, tooShort), MachineError);
  ImageBuffer roomy(ImageBuffer::kMostWords);
  EXPECT_NO_THROW(captureImage(screen, 87, 172, 212, 185, roomy));  // the title prompt
  EXPECT_THROW(ImageBuffer(ImageBuffer::kMostWords + 1), MachineError);
  EXPECT_EQ(roomy.width(), 126);
  EXPECT_EQ(roomy.height(), 14);
  // Each rectangle crosses one edge; x 320 and y 200 are the first positions off the screen.
  for (auto [x1, y1, x2, y2] :
       {std::tuple{-1, 0, 5, 5}, {0, -1, 5, 5}, {315, 0, 320, 5}, {0, 195, 5, 200}}) {
    EXPECT_THROW(captureImage(screen, x1, y1, x2, y2, roomy), MachineError)
        << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST_F(ImageTest, PsetCopiesEveryByteBlackIncluded) {
  Screen source;
  source.plot(1, 1, 250);
  ImageBuffer buffer(51);
  captureImage(source, 0, 0, 8, 8, buffer);
  drawImage(screen, 100, 50, buffer, ImageAction::kPset);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      ASSERT_EQ(screen.readPixel(100 + x, 50 + y), (x == 1 && y == 1) ? 250 : 0);
    }
  }
  // Columns 99 and 109 flank the copy, which covers 100 to 108.
  EXPECT_EQ(screen.readPixel(99, 50), (99 * 7 + 50 * 13) % 256);
  EXPECT_EQ(screen.readPixel(109, 50), (109 * 7 + 50 * 13) % 256);
}

TEST_F(ImageTest, XorTwiceRestoresTheScreen) {
  ImageBuffer buffer(51);
  captureImage(screen, 91, 101, 99, 109, buffer);
  const Pixels before = screen.pixels();
  drawImage(screen, 200, 100, buffer, ImageAction::kXor);
  // Here 158 ^ 140 gives 18; the captured square lies clear of the target, so its pixel is
  // unchanged.
  EXPECT_EQ(screen.readPixel(200, 100), screen.readPixel(91, 101) ^ before[100 * 320 + 200]);
  EXPECT_FALSE(screen.pixels() == before);
  drawImage(screen, 200, 100, buffer, ImageAction::kXor);
  EXPECT_TRUE(screen.pixels() == before);
}

TEST_F(ImageTest, AnImageMustFitOnTheScreen) {
  ImageBuffer buffer(51);
  captureImage(screen, 91, 101, 99, 109, buffer);
  // 311 + 9 is 320 and 191 + 9 is 200, so the image ends exactly at both edges. The second XOR
  // puts the pattern back.
  EXPECT_NO_THROW(drawImage(screen, 311, 191, buffer, ImageAction::kXor));
  EXPECT_NO_THROW(drawImage(screen, 311, 191, buffer, ImageAction::kXor));
  const Pixels before = screen.pixels();
  for (auto [x, y] : {std::pair{312, 100}, {100, 192}, {-1, 100}, {100, -1}}) {
    EXPECT_THROW(drawImage(screen, x, y, buffer, ImageAction::kPset), MachineError)
        << x << "," << y;
  }
  // A refused draw must not leave part of the image behind.
  EXPECT_TRUE(screen.pixels() == before);
}

TEST_F(ImageTest, ABufferClaimingMorePixelsThanItHoldsIsRefused) {
  ImageBuffer buffer(10);
  // The header asks for 81 pixel bytes, but ten words leave only 16 after it.
  buffer.words()[0] = 9 * 8;
  buffer.words()[1] = 9;
  EXPECT_THROW(drawImage(screen, 0, 0, buffer, ImageAction::kPset), MachineError);
}

}  // namespace
}  // namespace crunchlet
