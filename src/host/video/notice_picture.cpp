// Notices drawn with the game's own font, so that they look of a piece with its screens.
#include "host/video/notice_picture.h"

#include <algorithm>
#include <string>

#include "machine/font.h"
#include "machine/screen.h"

namespace crunchlet {
namespace {

constexpr int kGlyphSize = 8;
constexpr int kPadding = 3;
// As many letters as the screen's width holds with the box around them.
constexpr std::size_t kLongestText = 39;
constexpr std::uint32_t kLetterColour = 0xFFFFFFFF;
constexpr std::uint32_t kBoxColour = 0xB0000000;
// Between the notice and the picture's foot, in screen pixels.
constexpr int kMarginBelow = 6;

std::string fitted(std::string_view text) {
  if (text.size() <= kLongestText) return std::string(text);
  return std::string(text.substr(0, kLongestText - 3)) + "...";
}

}  // namespace

NoticePicture noticePicture(std::string_view text) {
  const std::string shown = fitted(text);
  NoticePicture notice;
  notice.size = {static_cast<int>(shown.size()) * kGlyphSize + 2 * kPadding,
                 kGlyphSize + 2 * kPadding};
  notice.argb.assign(static_cast<std::size_t>(notice.size.width * notice.size.height), kBoxColour);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto& glyph = kFont8x8[static_cast<unsigned char>(shown[i])];
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int column = 0; column < kGlyphSize; ++column) {
        if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
        const int x = kPadding + static_cast<int>(i) * kGlyphSize + column;
        const int y = kPadding + row;
        notice.argb[static_cast<std::size_t>(y * notice.size.width + x)] = kLetterColour;
      }
    }
  }
  return notice;
}

PixelRect noticePlace(const PixelRect& picture, PixelSize size) {
  // Whole steps, so that the letters stay even; never wider than the picture.
  int scale = std::max(1, picture.height / kScreenHeight);
  while (scale > 1 && size.width * scale > picture.width) --scale;
  const PixelSize shown{size.width * scale, size.height * scale};
  return {picture.x + (picture.width - shown.width) / 2,
          picture.y + picture.height - shown.height - kMarginBelow * scale, shown.width,
          shown.height};
}

}  // namespace crunchlet
