// Painting the changed rows of the screen, and the notice over them, into a window's pixels.
#include "host/video/window_painter.h"

#include <algorithm>
#include <utility>

#include "machine/screen.h"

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

// The mixes of the `count` lines from `first` on: the lines of a picture larger than the
// window that fall inside it.
std::vector<LineMix> linesShown(std::vector<LineMix> mixes, int first, int count) {
  mixes.erase(mixes.begin() + first + count, mixes.end());
  mixes.erase(mixes.begin(), mixes.begin() + first);
  return mixes;
}

}  // namespace

void WindowPainter::setNotice(std::optional<NoticePicture> notice) {
  notice_ = std::move(notice);
  noticeChanged_ = true;
}

void WindowPainter::fit(PixelSize size) {
  placement_ = placeScreen(scaling_, aspect_, size);
  const PixelRect& to = placement_.destination;
  shown_ = overlap(to, {0, 0, size.width, size.height});
  LineMixes mixes = lineMixesOf(placement_);
  scaler_.emplace(PixelSize{shown_.width, shown_.height},
                  linesShown(std::move(mixes.columns), shown_.x - to.x, shown_.width),
                  linesShown(std::move(mixes.rows), shown_.y - to.y, shown_.height));
}

std::vector<RowSpan> WindowPainter::paint(const Picture& picture, WindowPixels window, bool whole) {
  std::vector<RowSpan> bands = colours_.takeIn(picture);
  if (!scaler_ || window.size != paintedSize_) fit(window.size);
  whole = whole || noticeChanged_ || window.rows != paintedRows_ || window.size != paintedSize_;
  noticeChanged_ = false;
  paintedRows_ = window.rows;
  paintedSize_ = window.size;
  const PixelRect& to = shown_;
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
    if (!whole && shown.first < shown.last) painted.push_back(shown);
  }
  return painted;
}

// Only over the rows just painted: elsewhere the notice lies over the picture already. Only
// over the picture, too, so that the part of a notice wider than a small window that would lie
// over the border is left out rather than blended again at every paint.
void WindowPainter::paintNotice(WindowPixels window, RowSpan rows) const {
  if (!notice_) return;
  const PixelRect place = noticePlace(placement_.destination, notice_->size);
  const int scale = std::max(1, place.width / std::max(1, notice_->size.width));
  const PixelRect shown = overlap(place, shown_);
  const int first = std::max(rows.first, shown.y);
  const int last = std::min(rows.last, shown.y + shown.height);
  for (int y = first; y < last; ++y) {
    const std::uint32_t* from =
        notice_->argb.data() +
        static_cast<std::ptrdiff_t>((y - place.y) / scale) * notice_->size.width;
    std::uint32_t* to = window.rows + y * window.pitch;
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      to[x] = blended(from[(x - place.x) / scale], to[x]);
    }
  }
}

}  // namespace crunchlet
