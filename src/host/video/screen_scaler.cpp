// The sharp and nearest line mixes and the two passes that apply them.
#include "host/video/screen_scaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/screen.h"

namespace crunchlet {

namespace {

// Scales the screen in software by working out beforehand, for each output column and row, which
// two screen lines it mixes and in what proportion. The mixes come from a placement or from whole
// factors and stay fixed in a ScreenScaler. Its scale() applies them in two passes: across into
// the buffer of widened rows, then down into the destination. A changed band of the screen can
// first be turned into the output rows that show it, so that only those are scaled again.
constexpr int kWhole = 256;

// Two channels at a time, each in its own 16 bits: red and blue, then alpha and green.
std::uint32_t mixed(std::uint32_t first, std::uint32_t second, int secondWeight) {
  if (secondWeight == 0) return first;
  constexpr std::uint32_t kEvenChannels = 0x00FF00FFu;
  constexpr std::uint32_t kHalf = 0x00800080u;  // rounds each channel to the nearest
  const auto w = static_cast<std::uint32_t>(secondWeight);
  const std::uint32_t v = kWhole - w;
  std::uint32_t even = ((first & kEvenChannels) * v + (second & kEvenChannels) * w + kHalf) >> 8;
  std::uint32_t odd =
      ((first >> 8 & kEvenChannels) * v + (second >> 8 & kEvenChannels) * w + kHalf) >> 8;
  return (even & kEvenChannels) | (odd & kEvenChannels) << 8;
}

}  // namespace

std::vector<LineMix> sharpLineMixes(int screenLength, int factor, int outputLength) {
  const int texels = screenLength * factor;
  std::vector<LineMix> mixes;
  mixes.reserve(static_cast<std::size_t>(outputLength));
  for (int line = 0; line < outputLength; ++line) {
    // Where the middle of the output line falls among the enlarged texels' middles.
    double at = (line + 0.5) * texels / outputLength - 0.5;
    double below = std::floor(at);
    int texel = std::clamp(static_cast<int>(below), 0, texels - 1);
    int next = std::min(texel + 1, texels - 1);
    // Before the first texel's middle, floor gives -1 while the texel is clamped to 0, so the
    // fraction would wrongly blend in the next one.
    int weight = at < 0 ? 0 : static_cast<int>(std::lround((at - below) * kWhole));
    LineMix mix{texel / factor, next / factor, weight};
    // Unblended lines get one form, {n, n, 0}: scale() then copies them, and outputRowsShowing()
    // doesn't count a neighbour that adds nothing.
    if (mix.first == mix.second || mix.secondWeight == 0) mix = {mix.first, mix.first, 0};
    // A fraction just under 1 can round up to 256, which is the second line alone.
    if (mix.secondWeight == kWhole) mix = {mix.second, mix.second, 0};
    mixes.push_back(mix);
  }
  return mixes;
}

std::vector<LineMix> nearestLineMixes(int screenLength, int outputLength) {
  std::vector<LineMix> mixes;
  mixes.reserve(static_cast<std::size_t>(outputLength));
  for (int line = 0; line < outputLength; ++line) {
    // The line's middle in whole numbers, always below screenLength: 200 lines on 300 begin 0, 1,
    // 1.
    const int under = static_cast<int>((2L * line + 1) * screenLength / (2L * outputLength));
    mixes.push_back({under, under, 0});
  }
  return mixes;
}

LineMixes lineMixesOf(const ScreenPlacement& placement) {
  const PixelRect& to = placement.destination;
  if (!placement.smoothed) {
    return {nearestLineMixes(kScreenWidth, to.width), nearestLineMixes(kScreenHeight, to.height)};
  }
  return {sharpLineMixes(kScreenWidth, placement.prescaleX, to.width),
          sharpLineMixes(kScreenHeight, placement.prescaleY, to.height)};
}

ScreenScaler::ScreenScaler(PixelSize output, int factorX, int factorY)
    : ScreenScaler(output, sharpLineMixes(kScreenWidth, factorX, output.width),
                   sharpLineMixes(kScreenHeight, factorY, output.height)) {}

ScreenScaler::ScreenScaler(PixelSize output, std::vector<LineMix> columns,
                           std::vector<LineMix> rows)
    : output_(output), columns_(std::move(columns)), rows_(std::move(rows)) {
  // Columns pass straight through only if each is exactly its own screen column; the output is
  // then 320 wide, so scale() can step through the screen's rows by the output's width.
  columnsAsTheyAre_ = columns_.size() == static_cast<std::size_t>(kScreenWidth);
  for (int x = 0; columnsAsTheyAre_ && x < kScreenWidth; ++x) {
    columnsAsTheyAre_ = columns_[static_cast<std::size_t>(x)] == LineMix{x, x, 0};
  }
  if (!columnsAsTheyAre_) wideRows_.resize(static_cast<std::size_t>(output.width) * kScreenHeight);
}

// The mixes go down the screen in order, so the rows that show a band of it are one band too.
RowSpan ScreenScaler::outputRowsShowing(RowSpan screenRows) const {
  // std::partition_point, not the ranges one, which the browser build's library lacks.
  auto from = std::partition_point(rows_.begin(), rows_.end(), [&](const LineMix& mix) {
    return mix.second < screenRows.first;
  });
  auto to = std::partition_point(rows_.begin(), rows_.end(),
                                 [&](const LineMix& mix) { return mix.first < screenRows.last; });
  return {static_cast<int>(from - rows_.begin()),
          std::max(static_cast<int>(from - rows_.begin()), static_cast<int>(to - rows_.begin()))};
}

void ScreenScaler::scale(std::span<const std::uint32_t> screen, RowSpan rows,
                         std::uint32_t* destination, std::ptrdiff_t pitch) {
  // An empty span must leave here, as rows.last - 1 is used as an index below.
  if (rows.first >= rows.last) return;
  const auto width = static_cast<std::size_t>(output_.width);
  const std::uint32_t* wide = screen.data();
  if (!columnsAsTheyAre_) {
    const auto lowest = static_cast<std::size_t>(rows_[static_cast<std::size_t>(rows.first)].first);
    const auto highest =
        static_cast<std::size_t>(rows_[static_cast<std::size_t>(rows.last - 1)].second);
    // Only the screen rows this span mixes are widened, each kept at its own screen row's place;
    // the rest of the buffer may be left from earlier calls.
    for (std::size_t y = lowest; y <= highest; ++y) {
      const std::uint32_t* from = screen.data() + y * kScreenWidth;
      std::uint32_t* to = wideRows_.data() + y * width;
      for (std::size_t x = 0; x < width; ++x) {
        const LineMix& mix = columns_[x];
        to[x] = mixed(from[mix.first], from[mix.second], mix.secondWeight);
      }
    }
    wide = wideRows_.data();
  }
  for (auto y = static_cast<std::size_t>(rows.first); y < static_cast<std::size_t>(rows.last);
       ++y) {
    const LineMix& mix = rows_[y];
    const std::uint32_t* first = wide + static_cast<std::size_t>(mix.first) * width;
    std::uint32_t* to = destination + static_cast<std::ptrdiff_t>(y - rows.first) * pitch;
    const std::uint32_t* second = wide + static_cast<std::size_t>(mix.second) * width;
    // A blend of two equal lines is either of them, and in a maze many neighbours are equal.
    if (mix.secondWeight == 0 || std::equal(first, first + width, second)) {
      std::copy_n(first, width, to);
      continue;
    }
    for (std::size_t x = 0; x < width; ++x) to[x] = mixed(first[x], second[x], mix.secondWeight);
  }
}

}  // namespace crunchlet
