// Painting the changed rows of the screen, and the notice over them, into a window's pixels.
#include "host/video/window_painter.h"

#include <algorithm>
#include <utility>

#include "platform/screen.h"

namespace crunchlet {

namespace {

// Each paint turns the picture into colours, finds the bands of screen rows whose colours changed,
// scales each band straight into the window and blends the notice over the rows just written.
// Placement and scaler are kept between paints and rebuilt only when the window's size differs.
// Another buffer, another size or a newly set notice widens the paint to the whole window.
constexpr std::uint32_t kBorder = 0xFF000000u;
constexpr std::uint32_t kOpaque = 255;

// As a renderer blends a half-clear picture over another, channel by channel.
std::uint32_t blended(std::uint32_t over, std::uint32_t under) {
  const std::uint32_t alpha = over >> 24;
  if (alpha == kOpaque) return over;
  std::uint32_t mixed = kBorder;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t top = over >> shift & 0xFFu;
    const std::uint32_t bottom = under >> shift & 0xFFu;
    // Adding half the divisor rounds to the nearest: top 200 at alpha 128 over bottom 100 gives
    // (25600 + 12700 + 127) / 255 = 150. The result stays opaque, since mixed starts from kBorder.
    mixed |= (top * alpha + bottom * (kOpaque - alpha) + kOpaque / 2) / kOpaque << shift;
  }
  return mixed;
}

}  // namespace

void WindowPainter::setNotice(std::optional<NoticePicture> notice) {
  notice_ = std::move(notice);
  noticeChanged_ = true;
}

void WindowPainter::fit(PixelSize size) {
  placement_ = placeScreen(scaling_, aspect_, size);
  const PixelRect& to = placement_.destination;
  const PixelSize shown{to.width, to.height};
  if (placement_.smoothed) {
    scaler_.emplace(shown, placement_.prescaleX, placement_.prescaleY);
  } else {
    scaler_.emplace(shown, nearestLineMixes(kScreenWidth, shown.width),
                    nearestLineMixes(kScreenHeight, shown.height));
  }
}

std::vector<RowSpan> WindowPainter::paint(const Picture& picture, WindowPixels window, bool whole) {
  // Runs even for a whole paint, which discards these bands: it also brings the kept colours up to
  // date for the scaler.
  std::vector<RowSpan> bands = colours_.takeIn(picture);
  if (!scaler_ || window.size != paintedSize_) fit(window.size);
  // Compared before the painted fields are overwritten below, or a new buffer or size would go
  // unnoticed.
  whole = whole || noticeChanged_ || window.rows != paintedRows_ || window.size != paintedSize_;
  noticeChanged_ = false;
  paintedRows_ = window.rows;
  paintedSize_ = window.size;
  const PixelRect& to = placement_.destination;
  std::vector<RowSpan> painted;
  if (whole) {
    for (int y = 0; y < window.size.height; ++y) {
      std::fill_n(window.rows + y * window.pitch, window.size.width, kBorder);
    }
    bands = {ShownColours::kWholeScreen};
    painted.push_back({0, window.size.height});
  }
  for (const RowSpan& band : bands) {
    const RowSpan rows = scaler_->outputRowsShowing(band);
    scaler_->scale(colours_.colours(), rows,
                   window.rows + (to.y + rows.first) * window.pitch + to.x, window.pitch);
    const RowSpan shown{to.y + rows.first, to.y + rows.last};
    paintNotice(window, shown);
    // A whole paint has already reported its single span. A band may also land on no output row
    // when the screen is shrunk, and is then left out.
    if (!whole && shown.first < shown.last) painted.push_back(shown);
  }
  return painted;
}

// Only over the rows just painted: elsewhere the notice lies over the picture already.
void WindowPainter::paintNotice(WindowPixels window, RowSpan rows) const {
  if (!notice_) return;
  const PixelRect place = noticePlace(placement_.destination, notice_->size);
  // The whole factor the notice is enlarged by; at 2, columns 0 and 1 both read source pixel 0.
  // The inner max avoids dividing by zero for an empty notice.
  const int scale = std::max(1, place.width / std::max(1, notice_->size.width));
  const int first = std::max(rows.first, place.y);
  const int last = std::min(rows.last, place.y + place.height);
  for (int y = first; y < last; ++y) {
    const std::uint32_t* from =
        notice_->argb.data() +
        static_cast<std::ptrdiff_t>((y - place.y) / scale) * notice_->size.width;
    std::uint32_t* to = window.rows + y * window.pitch + place.x;
    for (int x = 0; x < place.width; ++x) to[x] = blended(from[x / scale], to[x]);
  }
}

}  // namespace crunchlet
