// The real program's window on a virtual X display with a window manager, captured as the
// display shows it: the screen's pixels must come out evenly sized, and the window's notices
// lie over them without ever getting into the game's pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/video/notice_picture.h"
#include "host/video/screen_placement.h"
#include "host/video/screen_scaler.h"
#include "machine/screen.h"
#include "support/case_name.h"
#include "support/readers/file_contents.h"
#include "support/readers/gif_reader.h"
#include "support/readers/png_reader.h"
#include "support/runs/script_with_shots.h"
#include "support/runs/window_session.h"
#include "support/temporary_directory.h"
#include "support/window_picture.h"

namespace crunchlet {
namespace {

using Rgb = std::array<int, 3>;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture readPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int most = 0;
  Picture picture;
  file >> magic >> picture.width >> picture.height >> most;
  file.get();
  for (int i = 0; file && i < picture.width * picture.height; ++i) {
    unsigned char rgb[3];
    file.read(reinterpret_cast<char*>(rgb), 3);
    picture.pixels.push_back({rgb[0], rgb[1], rgb[2]});
  }
  if (magic != "P6" || static_cast<int>(picture.pixels.size()) != picture.width * picture.height) {
    ADD_FAILURE() << path << " is no whole PPM picture";
  }
  return picture;
}

Picture readScreenShot(const std::string& path) {
  test_support::PngContents png = test_support::readPng(path);
  Picture picture{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  for (std::uint8_t index : png.pixels) {
    const auto& entry = png.palette.at(index);
    picture.pixels.push_back({entry[0], entry[1], entry[2]});
  }
  return picture;
}

bool within(const PixelRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

int distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// One axis of the capture: rows (or, transposed, columns) of the screen and of the window.
struct Axis {
  bool columns;
  int screenLength() const { return columns ? kScreenWidth : kScreenHeight; }
  int across() const { return columns ? kScreenHeight : kScreenWidth; }
  int start(const PixelRect& r) const { return columns ? r.x : r.y; }
  int length(const PixelRect& r) const { return columns ? r.width : r.height; }
  int acrossStart(const PixelRect& r) const { return columns ? r.y : r.x; }
  int acrossLength(const PixelRect& r) const { return columns ? r.height : r.width; }
  const Rgb& at(const Picture& p, int along, int acrossAt) const {
    return columns ? p.at(along, acrossAt) : p.at(acrossAt, along);
  }
};

// How many window lines each screen line takes up, counting every window line as the screen
// line (of the nearest three) it looks most like, sampled at the middle of each screen pixel.
// Only lines unlike both neighbours are counted: alike ones cannot be told apart.
std::vector<int> lineSizes(const Picture& capture, const Picture& screen, const PixelRect& box,
                           Axis axis) {
  std::vector<int> taken(static_cast<std::size_t>(axis.screenLength()), 0);
  auto sampleAt = [&](int i) {
    return axis.acrossStart(box) + (2 * i + 1) * axis.acrossLength(box) / (2 * axis.across());
  };
  auto lineDistance = [&](int windowLine, int screenLine) {
    int sum = 0;
    for (int i = 0; i < axis.across(); ++i) {
      sum += distance(axis.at(capture, windowLine, sampleAt(i)), axis.at(screen, screenLine, i));
    }
    return sum;
  };
  for (int w = axis.start(box); w < axis.start(box) + axis.length(box); ++w) {
    int guess = (2 * (w - axis.start(box)) + 1) * axis.screenLength() / (2 * axis.length(box));
    int best = guess;
    for (int candidate : {guess - 1, guess + 1}) {
      if (candidate >= 0 && candidate < axis.screenLength() &&
          lineDistance(w, candidate) < lineDistance(w, best)) {
        best = candidate;
      }
    }
    ++taken[static_cast<std::size_t>(best)];
  }
  auto differ = [&](int a, int b) {
    for (int i = 0; i < axis.across(); ++i) {
      if (axis.at(screen, a, i) != axis.at(screen, b, i)) return true;
    }
    return false;
  };
  std::vector<int> sizes;
  for (int line = 1; line + 1 < axis.screenLength(); ++line) {
    if (differ(line, line - 1) && differ(line, line + 1)) {
      sizes.push_back(taken[static_cast<std::size_t>(line)]);
    }
  }
  return sizes;
}

// The largest and the smallest size among the lines.
std::pair<int, int> spread(const std::vector<int>& sizes) {
  if (sizes.empty()) return {0, 0};
  auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
  return {*least, *most};
}

struct CaptureCase {
  const char* name;
  PixelSize display;
  std::string arguments;
  std::string resize;  // "W H", or empty
  PixelSize window;
};

// The test list names a case by its name, not by its bytes.
void PrintTo(const CaptureCase& test, std::ostream* out) {
  *out << test.name;
}

// The renderer SDL picks for itself, as a player would have it.
const test_support::WindowSession kUnderAWindowManager{.windowManager = true,
                                                       .softwareRenderer = false};

class WindowSmokeScaling : public ::testing::TestWithParam<CaptureCase> {
 protected:
  void SetUp() override {
    const std::string missing = test_support::missingForWindowSession(kUnderAWindowManager);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }

  // Shows the menu in the window under a window manager and captures it as shown, at the
  // size the case expects.
  Picture capture(const CaptureCase& c, const std::string& scaling) {
    // A line far ahead holds the replay on the menu: a script that ran out would hand the game
    // over and say so over the picture.
    std::ofstream(directory.path() / "hold.keys") << "1 shot menu.png\n1000000 end\n";
    test_support::WindowSession session = kUnderAWindowManager;
    session.screen = std::to_string(c.display.width) + "x" + std::to_string(c.display.height);
    const std::string program = std::string(CRUNCHLET_BINARY) + " --script hold.keys --scaling " +
                                scaling + " " + c.arguments + " 2>crunchlet.stderr";
    // Taken once the window has the size the case expects and shows the menu still.
    const std::string size = std::to_string(c.window.width) + " " + std::to_string(c.window.height);
    const std::string player = "await menu.png \"\"; " +
                               (c.resize.empty() ? "" : "poke resize " + c.resize + "; ") +
                               "awaitPoke ' " + size +
                               " in ' geometry; captureStill window.ppm; "
                               "poke close";
    EXPECT_EQ(test_support::runWindowSession(directory.path(), session, program, player), 0);
    Picture shown = readPpm((directory.path() / "window.ppm").string());
    EXPECT_EQ(shown.width, c.window.width);
    EXPECT_EQ(shown.height, c.window.height);
    return shown;
  }

  Picture screen() { return readScreenShot((directory.path() / "menu.png").string()); }

  test_support::TemporaryDirectory directory;
};

TEST_P(WindowSmokeScaling, IntegerShowsEveryScreenPixelTheSameSize) {
  const Picture shown = capture(GetParam(), "integer");
  if (HasFailure()) return;
  const Picture menu = screen();
  // The capture is the screen blown up by whole factors, pixel for pixel, on black.
  PixelSize factors = wholeFactors(Aspect::kFourThree, GetParam().window);
  PixelRect box{(shown.width - kScreenWidth * factors.width) / 2,
                (shown.height - kScreenHeight * factors.height) / 2, kScreenWidth * factors.width,
                kScreenHeight * factors.height};
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      Rgb expected = inside ? menu.at((x - box.x) / factors.width, (y - box.y) / factors.height)
                            : Rgb{0, 0, 0};
      wrong += shown.at(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0) << factors.width << " x " << factors.height;
  for (bool columns : {false, true}) {
    auto [least, most] = spread(lineSizes(shown, menu, box, Axis{columns}));
    EXPECT_EQ(least, most) << (columns ? "columns" : "rows");
  }
}

TEST_P(WindowSmokeScaling, SharpShowsNoScreenPixelMoreThanOneWindowPixelLarger) {
  const Picture shown = capture(GetParam(), "sharp");
  if (HasFailure()) return;
  const Picture menu = screen();
  PixelRect box = letterbox(Aspect::kFourThree, GetParam().window);
  for (bool columns : {false, true}) {
    std::vector<int> sizes = lineSizes(shown, menu, box, Axis{columns});
    EXPECT_GT(sizes.size(), 20u);
    auto [least, most] = spread(sizes);
    EXPECT_GE(least, 1);
    EXPECT_LE(most - least, 1) << (columns ? "columns" : "rows");
  }
}

// Named so that the window tests' filter takes them too: one virtual display at a time.
INSTANTIATE_TEST_SUITE_P(
    WindowSmoke, WindowSmokeScaling,
    ::testing::Values(
        CaptureCase{"Window960x720", {1280, 1024}, "--scale 3", "", {960, 720}},
        CaptureCase{"Window1280x800", {1600, 1200}, "--scale 3", "1280 800", {1280, 800}},
        CaptureCase{"FullScreen1920x1080", {1920, 1080}, "--fullscreen", "", {1920, 1080}}),
    test_support::byName);

// In play only a few rows of the screen change from one picture to the next, and only those are
// brought up to date in the window: after many pictures the window must still show the screen
// whole, exactly as scaling it afresh would. The game is paused, its shown picture saved with
// F12 and the window captured beside it. A picture the game made as the pause came is still
// shown after it: F12 waits until the window stands still.
TEST_F(WindowSmokeScaling, APictureBuiltFromChangedRowsInPlayIsShownWhole) {
  const PixelSize window{960, 720};
  for (const std::string scaling : {"integer", "sharp"}) {
    test_support::TemporaryDirectory run;
    test_support::WindowSession session = kUnderAWindowManager;
    session.screen = "1280x1024";
    const std::string program = "'" CRUNCHLET_DEMOS "/whole-game.keys' --scaling " + scaling;
    ASSERT_EQ(
        test_support::runWindowSession(
            run.path(), session,
            CRUNCHLET_BINARY " --script " + program + " --scale 3 2>crunchlet.stderr",
            "sleep 5; poke key Pause; pokeTitled \"Crunchlet - paused\" name >/dev/null; "
            "captureStill still.ppm; poke key F12; await crunchlet.stderr crunchlet-0001.png; "
            "pokeTitled \"Crunchlet - saved crunchlet-0001.png\" capture window.ppm; poke close"),
        0);
    const Picture shown = readPpm((run.path() / "window.ppm").string());
    const Picture screen =
        readScreenShot((run.path() / "Pictures" / "crunchlet" / "crunchlet-0001.png").string());
    ASSERT_EQ(shown.width, window.width);
    ASSERT_EQ(shown.height, window.height);

    // What the window shows when it fills its texture from the whole screen at once: integer
    // mode the screen by whole factors, sharp mode the processor's scaling, its columns then
    // enlarged by the renderer.
    const ScreenPlacement placement =
        placeScreen(scaling == "sharp" ? ScalingMode::kSharp : ScalingMode::kInteger,
                    Aspect::kFourThree, window);
    const PixelRect& box = placement.destination;
    std::vector<std::uint32_t> scaled;
    PixelSize texture{kScreenWidth, kScreenHeight};
    if (scaling == "sharp") {
      texture = {kScreenWidth, box.height};
      std::vector<std::uint32_t> colours;
      for (const Rgb& rgb : screen.pixels) {
        colours.push_back(0xFF000000u |
                          static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]));
      }
      ScreenScaler scaler(texture, placement.prescaleX, placement.prescaleY);
      scaled.resize(static_cast<std::size_t>(texture.width * texture.height));
      scaler.scale(colours, {0, texture.height}, scaled.data(), texture.width);
    }
    auto expectedAt = [&](int x, int y) -> Rgb {
      if (x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height) {
        return {0, 0, 0};
      }
      const int tx = (x - box.x) * texture.width / box.width;
      const int ty = (y - box.y) * texture.height / box.height;
      if (scaled.empty()) return screen.at(tx, ty);
      const std::uint32_t colour = scaled[static_cast<std::size_t>(ty * texture.width + tx)];
      return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
              static_cast<int>(colour & 0xFF)};
    };
    // The screenshot's notice lies over the picture, and so does the pause's, which is no
    // wider.
    const PixelRect notice = noticePlace(box, noticePicture("saved crunchlet-0001.png").size);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        if (!within(notice, x, y)) wrong += shown.at(x, y) != expectedAt(x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << scaling;
  }
}

// The notices lie over the picture, in the window and in full screen, for as long as they
// last; the game's own pictures, and so every screenshot and animation, never hold them.
TEST_F(WindowSmokeScaling, NoticesLieOverThePictureShownAndNeverInTheGamesPictures) {
  std::ofstream(directory.path() / "menu.keys") << "1 shot menu.png\n1 end\n";
  ASSERT_EQ(std::system(("cd '" + directory.path().string() +
                         "' && " CRUNCHLET_BINARY " --headless --script menu.keys")
                            .c_str()),
            0);
  test_support::WindowSession session = kUnderAWindowManager;
  session.screen = "1280x1024";
  // Each picture is taken once the window shows it still. The title tells of a notice before
  // the window is drawn again with it: the window is captured until the notice is there (as
  // long as the title still tells of a notice that goes by itself), and until it has gone.
  ASSERT_EQ(test_support::runWindowSession(
                directory.path(), session,
                CRUNCHLET_BINARY " --screenshot-folder . --scaling integer --scale 2 "
                                 "2>crunchlet.stderr",
                "captureStill plain.ppm; poke key ctrl+m; "
                "pokeTitled 'Crunchlet - sound off' name >/dev/null; "
                "until poke capture told.ppm && ! cmp -s told.ppm plain.ppm; do "
                "poke name | grep -q 'sound off' || break; done; "
                "poke key F12; await crunchlet.stderr crunchlet-0001.png; poke key ctrl+F12; "
                "pokeTitled 'Crunchlet - recording crunchlet-0001.gif (' key ctrl+F12; "
                "await crunchlet.stderr 'animation crunchlet-0001.gif'; i=0; "
                "until captureStill gone.ppm && cmp -s gone.ppm plain.ppm; do i=$((i+1)); "
                "[ $i -gt 1200 ] && break; sleep 0.1; done; "
                "poke key F11; awaitPoke '^0 0 1280 1024 ' geometry; captureStill full.ppm; "
                "poke key Pause; pokeTitled 'Crunchlet - paused' name >/dev/null; i=0; "
                "until poke capture paused.ppm && ! cmp -s paused.ppm full.ppm; do i=$((i+1)); "
                "[ $i -gt 1200 ] && break; sleep 0.1; done; poke close"),
            0);
  const auto picture = [&](const char* name) {
    return readPpm((directory.path() / name).string());
  };

  // Over the picture, where it was to go, and nowhere else; then gone again.
  const struct {
    const char* plain;
    const char* told;
    const char* notice;
    PixelSize window;
  } overlays[] = {{"plain.ppm", "told.ppm", "sound off", {640, 480}},
                  {"full.ppm", "paused.ppm", "paused", {1280, 1024}}};
  for (const auto& overlay : overlays) {
    const Picture plain = picture(overlay.plain);
    const Picture told = picture(overlay.told);
    ASSERT_EQ(plain.width, overlay.window.width) << overlay.plain;
    ASSERT_EQ(told.width, overlay.window.width) << overlay.told;
    const NoticePicture notice = noticePicture(overlay.notice);
    const PixelRect place = noticePlace(
        placeScreen(ScalingMode::kInteger, Aspect::kFourThree, overlay.window).destination,
        notice.size);
    const auto letters = std::count(notice.argb.begin(), notice.argb.end(), 0xFFFFFFFFu);
    const int scale = place.width / notice.size.width;
    long lettersShown = 0, outside = 0;
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < plain.width; ++x) {
        if (within(place, x, y)) {
          lettersShown += told.at(x, y) == Rgb{255, 255, 255};
        } else {
          outside += plain.at(x, y) != told.at(x, y);
        }
      }
    }
    EXPECT_EQ(lettersShown, letters * scale * scale) << overlay.notice;
    EXPECT_EQ(outside, 0) << overlay.notice;
  }
  EXPECT_TRUE(picture("gone.ppm").pixels == picture("plain.ppm").pixels);

  // The screenshot and the animation, both made while a notice was shown, are the menu alone.
  const test_support::PngContents menu = test_support::readPng(directory.file("menu.png"));
  const test_support::PngContents screenshot =
      test_support::readPng(directory.file("crunchlet-0001.png"));
  EXPECT_TRUE(screenshot.pixels == menu.pixels);
  EXPECT_EQ(screenshot.palette, menu.palette);
  const test_support::GifContents animation =
      test_support::readGif(directory.file("crunchlet-0001.gif"));
  ASSERT_FALSE(animation.frames.empty());
  for (const test_support::GifFrame& frame : animation.frames) {
    ASSERT_EQ(frame.shown.size(), menu.pixels.size());
    for (std::size_t i = 0; i < menu.pixels.size(); ++i) {
      ASSERT_EQ(frame.shown[i], menu.palette[menu.pixels[i]]) << i;
    }
  }
}

// The window a client or a window manager makes smaller than the screen, down to a pixel, in
// each mode and with each way of drawing: the picture is cut at the window's edges, the pause's
// notice at the picture's, and the game goes on and ends well.
struct SmallWindowCase {
  const char* name;
  std::string scaling;
  bool softwareRenderer;  // the renderer's canvas; else the window's own pixels, as SDL picks
};

// A picture for the test tool to wait for (an RGB_ALPHA PAM): what a window of `size` shows
// of `screen` in `scaling` mode, with the notice `notice` over it (none if empty). The notice's
// letters are as drawn, its half-clear box clear: anything may show there.
void writeExpectedWindow(const std::filesystem::path& path, const Picture& screen,
                         ScalingMode scaling, PixelSize size, const std::string& notice) {
  std::vector<std::uint32_t> colours;
  for (const Rgb& rgb : screen.pixels) {
    colours.push_back(0xFF000000u |
                      static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]));
  }
  const std::vector<std::uint32_t> shown = test_support::windowPicture(colours, scaling, size);
  const PixelRect picture = placeScreen(scaling, Aspect::kFourThree, size).destination;
  const NoticePicture drawn = noticePicture(notice);
  const PixelRect place = noticePlace(picture, drawn.size);
  std::ofstream file(path, std::ios::binary);
  file << "P7\nWIDTH " << size.width << "\nHEIGHT " << size.height
       << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      std::uint32_t colour = shown[static_cast<std::size_t>(y * size.width + x)];
      if (!notice.empty() && within(place, x, y) && within(picture, x, y)) {
        const std::uint32_t over = drawn.argb[static_cast<std::size_t>(
            (y - place.y) * drawn.size.height / place.height * drawn.size.width +
            (x - place.x) * drawn.size.width / place.width)];
        colour = over >> 24 == 0xFFu ? over : 0;
      }
      for (int shift : {16, 8, 0, 24}) file.put(static_cast<char>(colour >> shift & 0xFFu));
    }
  }
}

void PrintTo(const SmallWindowCase& test, std::ostream* out) {
  *out << test.name;
}

class WindowSmokeSmallWindow : public ::testing::TestWithParam<SmallWindowCase> {
 protected:
  void SetUp() override {
    const std::string missing = test_support::missingForWindowSession({});
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
  test_support::TemporaryDirectory directory;
};

TEST_P(WindowSmokeSmallWindow, AWindowSmallerThanTheScreenShowsWhatFitsAndTheGameGoesOn) {
  const SmallWindowCase& c = GetParam();
  const ScalingMode scaling = *scalingModeNamed(c.scaling);
  std::ofstream(directory.path() / "menu.keys") << "1 shot menu.png\n1 end\n";
  ASSERT_EQ(std::system(("cd '" + directory.path().string() +
                         "' && " CRUNCHLET_BINARY " --headless --script menu.keys")
                            .c_str()),
            0);
  const Picture menu = readScreenShot(directory.file("menu.png"));
  // No window manager: nothing keeps the window at the size it asks for.
  const auto shows = [](const std::string& title, const std::string& picture) {
    return "pokeTitled '" + title + "' shows " + picture + " || exit 3; ";
  };
  std::string player;
  const PixelSize sizes[] = {{319, 199}, {100, 100}, {30, 20}, {1, 1}, {640, 480}};
  for (const PixelSize& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    writeExpectedWindow(directory.path() / (name + ".pam"), menu, scaling, size, "");
    writeExpectedWindow(directory.path() / (name + "-paused.pam"), menu, scaling, size, "paused");
    player += "poke resize " + std::to_string(size.width) + " " + std::to_string(size.height) +
              "; " + shows("Crunchlet", name + ".pam") + "poke key Pause; " +
              shows("Crunchlet - paused", name + "-paused.pam") + "poke key Pause; " +
              shows("Crunchlet", name + ".pam");
  }
  player += "poke key 1; await '.run.keys.*' 'key 1'; poke close";
  test_support::WindowSession session{.softwareRenderer = c.softwareRenderer,
                                      .timeoutSeconds = 180};
  EXPECT_EQ(
      test_support::runWindowSession(directory.path(), session,
                                     std::string(CRUNCHLET_BINARY) + " --scaling " + c.scaling +
                                         " --scale 1 --record run.keys 2>crunchlet.stderr",
                                     player),
      0)
      << test_support::contentsOf(directory.file("crunchlet.stderr"));
  EXPECT_EQ(test_support::contentsOf(directory.file("crunchlet.stderr")), "");
  EXPECT_NE(test_support::contentsOf(directory.file("run.keys")).find("\n1 key 1\n"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(WindowSmoke, WindowSmokeSmallWindow,
                         ::testing::Values(SmallWindowCase{"IntegerPainted", "integer", false},
                                           SmallWindowCase{"IntegerRendered", "integer", true},
                                           SmallWindowCase{"SharpPainted", "sharp", false},
                                           SmallWindowCase{"SharpRendered", "sharp", true}),
                         test_support::byName);

}  // namespace
}  // namespace crunchlet
