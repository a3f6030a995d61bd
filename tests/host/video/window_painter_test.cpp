// Painting pictures into a window's own pixels: a step of changed rows must leave the window
// as painting it whole would, borders and notice included.
#include "host/video/window_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "machine/screen.h"
#include "support/case_name.h"
#include "support/window_picture.h"

namespace crunchlet {
namespace {

// Synthetic screens are painted into in-memory windows and compared with a reference: a fresh
// painter's whole paint, plain arithmetic on the factors, or windowPicture() from the support
// code. stripedPicture() makes the first screen and steppedOn() a changed copy; painting both in
// turn exercises the partial repaint. WindowPainter carries state from one paint() to the next, so
// such a pair of calls must share one painter and one Window. The last test needs no window and
// checks the line choice of nearest scaling alone.
constexpr std::uint8_t kInk = 1;
constexpr std::uint8_t kOtherInk = 2;

// Stripes of two colours, so that any mix-up of neighbouring screen lines shows.
Picture stripedPicture() {
  Picture picture;
  picture.palette[kInk] = {63, 20, 0};
  picture.palette[kOtherInk] = {0, 40, 63};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::size_t x = i % kScreenWidth;
    const std::size_t y = i / kScreenWidth;
    // The first condition wins where both hold. At x 0, y 0 it gives kInk; at x 4, y 3 it fails (1
    // + 1 = 2) but 4 + 3 = 7, so kOtherInk; at x 3, y 0 both fail and the pixel is 0.
    picture.pixels[i] = (x / 3 + y / 2) % 3 == 0 ? kInk : (x + y) % 7 == 0 ? kOtherInk : 0;
  }
  return picture;
}

// A step of play: a few rows in the middle and the bottom row changed.
Picture steppedOn(Picture picture) {
  // Four rows together in the middle and the screen's last row, so that both an inner band and one
  // ending at the edge must be repainted. The picture is taken by value, which leaves the caller's
  // copy as the state before the step.
  for (int y : {99, 100, 101, 102, 199}) {
    for (int x = 40; x < 60; ++x) {
      picture.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = kOtherInk;
    }
  }
  return picture;
}

// A window's pixels inside a guard as wide as the screen on every side, as a display's pitch
// may be wider than its window: a paint that strays outside the window changes the guard.
struct Window {
  explicit Window(PixelSize shape)
      : size(shape),
        pixels(static_cast<std::size_t>((shape.width + 2 * kGuard) * (shape.height + 2 * kGuard)),
               kUnpainted) {}
  static constexpr int kGuard = kScreenWidth;
  // strayPixels() finds a stray paint by its difference from this value, which the border's black,
  // 0xFF000000, does not share.
  static constexpr std::uint32_t kUnpainted = 0x12345678u;
  std::ptrdiff_t pitch() const { return size.width + 2 * kGuard; }
  // Window coordinates, where the guard has negative ones: x may run from -kGuard up to, but not
  // including, size.width + kGuard, and y likewise. In a window 30 wide the pitch is 670, so 0,0
  // is at 320 * 670 + 320 = 214720.
  std::size_t indexOf(int x, int y) const {
    return static_cast<std::size_t>((y + kGuard) * pitch() + x + kGuard);
  }
  // Starts at the window's own top left pixel, past the guard, and points into this object's
  // vector. A copied Window has pixels of its own.
  WindowPixels view() { return {pixels.data() + indexOf(0, 0), pitch(), size}; }
  std::uint32_t at(int x, int y) const { return pixels[indexOf(x, y)]; }
  // Compares the window's part of the row and leaves out the guard. The other window must be at
  // least as wide; its pitch may differ, as each side finds its own index.
  bool rowEquals(const Window& other, int y) const {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(indexOf(0, y));
    return std::equal(from, from + size.width,
                      other.pixels.begin() + static_cast<std::ptrdiff_t>(other.indexOf(0, y)));
  }
  // How many pixels of the guard were painted.
  long strayPixels() const {
    long stray = 0;
    for (int y = -kGuard; y < size.height + kGuard; ++y) {
      for (int x = -kGuard; x < size.width + kGuard; ++x) {
        const bool inside = x >= 0 && x < size.width && y >= 0 && y < size.height;
        stray += !inside && at(x, y) != kUnpainted;
      }
    }
    return stray;
  }
  PixelSize size;
  std::vector<std::uint32_t> pixels;
};

// A span's last row is not part of it: {99, 103} holds 102 but not 103.
bool within(const std::vector<RowSpan>& spans, int y) {
  return std::any_of(spans.begin(), spans.end(),
                     [y](const RowSpan& span) { return y >= span.first && y < span.last; });
}

// An empty notice means that none is set. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct PaintCase {
  const char* name;
  ScalingMode scaling;
  PixelSize window;
  std::string notice;
};

class WindowPainterTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(WindowPainterTest, AStepOfChangedRowsLeavesTheWindowAsAWholePaintDoes) {
  const PaintCase& c = GetParam();
  const Picture before = stripedPicture();
  const Picture after = steppedOn(before);

  WindowPainter stepped(c.scaling, Aspect::kFourThree);
  Window window(c.window);
  if (!c.notice.empty()) stepped.setNotice(noticePicture(c.notice));
  const std::vector<RowSpan> first = stepped.paint(before, window.view(), false);
  ASSERT_EQ(first, (std::vector<RowSpan>{{0, c.window.height}})) << "a new window is painted whole";
  // Copied before the second paint, as only a comparison with this state tells which rows that
  // paint really changed.
  const Window painted = window;
  const std::vector<RowSpan> step = stepped.paint(after, window.view(), false);

  WindowPainter whole(c.scaling, Aspect::kFourThree);
  Window expected(c.window);
  if (!c.notice.empty()) whole.setNotice(noticePicture(c.notice));
  whole.paint(after, expected.view(), false);

  int wrongRows = 0;
  int changedRows = 0;
  for (int y = 0; y < c.window.height; ++y) {
    wrongRows += !window.rowEquals(expected, y);
    const bool changed = !painted.rowEquals(window, y);
    changedRows += changed;
    // Holds one way only: a changed row must be told, while a told row may turn out unchanged.
    EXPECT_TRUE(!changed || within(step, y)) << "row " << y << " changed but was not told";
  }
  EXPECT_EQ(wrongRows, 0);
  // Without a visible change the comparisons above would prove nothing about the step.
  EXPECT_GT(changedRows, 0);
  int told = 0;
  for (const RowSpan& span : step) told += span.last - span.first;
  // At 960 x 720 a screen row covers 3.6 window rows, so the five changed ones take about 18, far
  // below the limit of 180. A painter that always repaints everything fails here.
  EXPECT_LT(told, c.window.height / 4) << "only the rows that show the step";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, WindowPainterTest,
    ::testing::Values(PaintCase{"Sharp960x720", ScalingMode::kSharp, {960, 720}, ""},
                      PaintCase{"SharpLetterboxed1280x800", ScalingMode::kSharp, {1280, 800}, ""},
                      PaintCase{"SharpWithANotice", ScalingMode::kSharp, {1067, 800}, "paused"},
                      PaintCase{"Nearest1000x700", ScalingMode::kNearest, {1000, 700}, ""},
                      PaintCase{
                          "IntegerWithANotice", ScalingMode::kInteger, {1280, 1024}, "sound off"}),
    test_support::byName);

// Down to a window far smaller than the screen, which shows the screen's middle at 1:1.
class IntegerPaintTest : public ::testing::TestWithParam<PixelSize> {};

TEST_P(IntegerPaintTest, IntegerModeIsTheScreenByWholeFactorsOnBlack) {
  const Picture picture = stripedPicture();
  const PixelSize size = GetParam();
  WindowPainter painter(ScalingMode::kInteger, Aspect::kFourThree);
  Window window(size);
  painter.paint(picture, window.view(), false);
  const PixelSize factors = wholeFactors(Aspect::kFourThree, window.size);
  // Worked out apart from placeScreen(). A 1000 x 700 window with factors 3 and 3 gives a box at
  // 20,50. At 100 x 100 the box starts at -110,-50, so window pixel 0,0 shows screen column 110,
  // row 50. For 319 x 199 the division -1 / 2 truncates to 0, and the cut falls on the right
  // column and the bottom row.
  const PixelRect box{(size.width - kScreenWidth * factors.width) / 2,
                      (size.height - kScreenHeight * factors.height) / 2,
                      kScreenWidth * factors.width, kScreenHeight * factors.height};
  ShownColours colours;
  colours.takeIn(picture);
  int wrong = 0;
  for (int y = 0; y < window.size.height; ++y) {
    for (int x = 0; x < window.size.width; ++x) {
      const bool inside =
          x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      const std::uint32_t expected =
          inside ? colours.colours()[static_cast<std::size_t>(
                       (y - box.y) / factors.height * kScreenWidth + (x - box.x) / factors.width)]
                 : 0xFF000000u;
      wrong += window.at(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(window.strayPixels(), 0);
}

// 200 x 1000 is too small for the screen in width only and 1000 x 10 in height only, so cutting is
// tried on each axis alone as well as on both.
INSTANTIATE_TEST_SUITE_P(Sizes, IntegerPaintTest,
                         ::testing::Values(PixelSize{1000, 700}, PixelSize{319, 199},
                                           PixelSize{100, 100}, PixelSize{30, 20}, PixelSize{1, 1},
                                           PixelSize{200, 1000}, PixelSize{1000, 10}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

// What the display lost, a notice gone or other pixels to paint into: all of it is painted.
TEST(WindowPainterTest, AWholePaintIsMadeWhereTheWindowCannotHoldThePictureBefore) {
  const Picture picture = stripedPicture();
  WindowPainter painter(ScalingMode::kSharp, Aspect::kFourThree);
  Window window({960, 720});
  // The same size and pitch as the first window, so only the address of its pixels can tell the
  // painter that it is another.
  Window other({960, 720});
  const std::vector<RowSpan> whole{{0, 720}};
  EXPECT_EQ(painter.paint(picture, window.view(), false), whole);
  EXPECT_TRUE(painter.paint(picture, window.view(), false).empty()) << "nothing changed";
  EXPECT_EQ(painter.paint(picture, window.view(), true), whole) << "asked for";
  EXPECT_EQ(painter.paint(picture, other.view(), false), whole) << "other pixels";
  // Kept as the reference for the last check: the same pixels before a notice was laid over them.
  const Window plain = other;
  painter.setNotice(noticePicture("paused"));
  EXPECT_EQ(painter.paint(picture, other.view(), false), whole) << "a notice laid over";
  EXPECT_NE(other.pixels, plain.pixels);
  painter.setNotice(std::nullopt);
  EXPECT_EQ(painter.paint(picture, other.view(), false), whole) << "the notice gone";
  EXPECT_EQ(other.pixels, plain.pixels) << "and no trace of it";
}

bool within(const PixelRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Each channel of `shown` no brighter than `under`'s: a half-clear dark box over it.
bool darkenedOver(std::uint32_t shown, std::uint32_t under) {
  // Takes the three colour channels; the top byte is checked apart and must be 0xFF. Over
  // 0xFF404040, 0xFF202020 passes and 0xFF412020 fails. Equal channels pass, since black cannot
  // get darker.
  for (int shift = 0; shift < 24; shift += 8) {
    if ((shown >> shift & 0xFFu) > (under >> shift & 0xFFu)) return false;
  }
  return shown >> 24 == 0xFFu;
}

struct NoticeCase {
  const char* name;
  std::string text;
};

// A window of any size a client or a window manager may give it, smaller than the screen
// included, in every mode, with no notice, one wider than the smallest windows and the
// widest there is.
class SmallWindowPaintTest
    : public ::testing::TestWithParam<std::tuple<ScalingMode, PixelSize, NoticeCase>> {};

TEST_P(SmallWindowPaintTest, PaintsOnlyTheWindowWithThePartOfThePictureAndNoticeInIt) {
  const auto& [scaling, size, notice] = GetParam();
  const Picture before = stripedPicture();
  const Picture after = steppedOn(before);
  WindowPainter painter(scaling, Aspect::kFourThree);
  Window window(size);
  if (!notice.text.empty()) painter.setNotice(noticePicture(notice.text));
  painter.paint(before, window.view(), false);
  // Painted as a step over the first picture, so that clipping is tried in the partial repaint
  // too, not just in a whole one.
  painter.paint(after, window.view(), false);
  EXPECT_EQ(window.strayPixels(), 0);

  ShownColours colours;
  colours.takeIn(after);
  const std::vector<std::uint32_t> expected =
      test_support::windowPicture(colours.colours(), scaling, size);
  const PixelRect picture = placeScreen(scaling, Aspect::kFourThree, size).destination;
  const NoticePicture drawn = noticePicture(notice.text);
  const PixelRect place = noticePlace(picture, drawn.size);
  int wrong = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t under = expected[static_cast<std::size_t>(y * size.width + x)];
      // A notice may reach past the picture in a small window; out there the plain expectation
      // holds. An empty place contains no pixel, so the divisions below never see a zero width or
      // height.
      if (notice.text.empty() || !within(place, x, y) || !within(picture, x, y)) {
        wrong += window.at(x, y) != under;
        continue;
      }
      // Scales the window offset back to a notice pixel. The row's division must come before the
      // multiplication by the width, to round down to a whole row: for a 100 x 14 notice placed at
      // 300 x 42, offset 7,5 is row 5 * 14 / 42 = 1, column 7 * 100 / 300 = 2, index 102.
      const std::uint32_t over = drawn.argb[static_cast<std::size_t>(
          (y - place.y) * drawn.size.height / place.height * drawn.size.width +
          (x - place.x) * drawn.size.width / place.width)];
      // Opaque notice pixels must match exactly. For the others only a bound is checked, not the
      // exact mix.
      wrong +=
          over >> 24 == 0xFFu ? window.at(x, y) != over : !darkenedOver(window.at(x, y), under);
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SmallWindowPaintTest,
    ::testing::Combine(::testing::Values(ScalingMode::kSharp, ScalingMode::kNearest,
                                         ScalingMode::kInteger),
                       ::testing::Values(PixelSize{1, 1}, PixelSize{30, 20}, PixelSize{100, 100},
                                         PixelSize{319, 199}, PixelSize{200, 1000},
                                         PixelSize{1000, 10}, PixelSize{320, 240}),
                       ::testing::Values(NoticeCase{"NoNotice", ""}, NoticeCase{"Paused", "paused"},
                                         NoticeCase{"Widest", std::string(39, 'W')})),
    [](const auto& named) {
      // Fetching by type works only while the tuple's three types differ.
      const PixelSize size = std::get<PixelSize>(named.param);
      return test_support::caseName(std::string(nameOf(std::get<ScalingMode>(named.param))) + " " +
                                    std::to_string(size.width) + "x" + std::to_string(size.height) +
                                    " " + std::get<NoticeCase>(named.param).name);
    });

TEST(NearestLineMixesTest, EachOutputLineIsTheScreenLineUnderItsMiddle) {
  const struct {
    int screen, output;
    std::vector<int> lines;
  } cases[] = {
      {4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},  // a whole multiple
      {4, 6, {0, 1, 1, 2, 3, 3}},        // between multiples
      {4, 3, {0, 2, 3}},                 // smaller
      {4, 4, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> lines;
    for (const LineMix& mix : nearestLineMixes(c.screen, c.output)) {
      EXPECT_EQ(mix.first, mix.second);
      EXPECT_EQ(mix.secondWeight, 0);
      lines.push_back(mix.first);
    }
    EXPECT_EQ(lines, c.lines) << c.screen << " on " << c.output;
  }
}

}  // namespace
}  // namespace crunchlet
