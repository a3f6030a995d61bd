// The title's block lettering and the prompt that bounces until a key.
#include "game/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "machine/image.h"
#include "palette/colours.h"
#include "palette/lettering.h"
#include "palette/palette.h"
#include "state/delay.h"

namespace crunchlet {
namespace {

using namespace colour::standard;

struct TitleLine {
  std::string_view text;
  BlockLetteringStyle style;
};

// "\xAB" is the font's one-half sign.
constexpr std::array<TitleLine, 8> kTitleLines = {{
    {"Crunchlet", {50, 5, 3, 5, kCyan, kGreen, kYellow, true, kDarkGrey}},
    {"(R) Registered Trademark.", {60, 55, 1, 1, kYellow, kLightRed, kBlack, false, kMagenta}},
    {"Ver.\xAB", {70, 70, 4, 2, kLightBlue, kRed, kBlack, false, kMagenta}},
    {"Programmed by:", {95, 100, 1, 1, kLightBlue, kLightMagenta, kBlack, false, kMagenta}},
    {"Moltrix A. Quillbeck", {75, 120, 1, 1, kBlue, kCyan, kBlack, true, kMagenta}},
    {"Hobbyist", {120, 135, 1, 1, kBlue, kLightGrey, kMagenta, true, kBrown}},
    {"7 Imaginary Row, Nulltown, Nowhere 00000",
     {0, 155, 1, 1, kBlue, kBrown, kMagenta, true, kLightGrey}},
    {"<Press any key>", {90, 175, 1, 1, kBlue, kYellow, kMagenta, true, kBrown}},
}};

// The prompt is captured with a black margin around its lettering, so that a copy moved by
// one pixel covers the column the previous copy leaves behind.
constexpr int kBannerLeft = 87;
constexpr int kBannerTop = 172;
constexpr int kBannerWidth = 126;
constexpr int kBannerHeight = 14;
constexpr std::size_t kBannerWords = 2001;
// Beyond these the banner turns: it is drawn once at 194 (its right edge on the last column)
// and once at 0.
constexpr int kBannerTurnRight = 193;
constexpr int kBannerTurnLeft = 1;
constexpr int kBannerStepDelay = 20;

// Until a key is read; the key has no other meaning.
Step<> bounceBanner(Machine& machine, Game& game) {
  ImageBuffer banner(kBannerWords);
  captureImage(machine.screen(), kBannerLeft, kBannerTop, kBannerLeft + kBannerWidth - 1,
               kBannerTop + kBannerHeight - 1, banner);
  int bannerX = kBannerLeft;
  int bannerStep = 1;
  for (;;) {
    bannerX += bannerStep;
    if (bannerX > kBannerTurnRight || bannerX < kBannerTurnLeft) bannerStep = -bannerStep;
    drawImage(machine.screen(), bannerX, kBannerTop, banner, ImageAction::kPset);
    co_await delay(machine, game.delay, kBannerStepDelay);
    const std::string key = co_await machine.pollKey();
    if (!key.empty()) co_return;
  }
}

}  // namespace

Step<> titleScreen(Machine& machine, Game& game) {
  for (const TitleLine& line : kTitleLines) drawBlockLettering(machine, line.text, line.style);
  co_await fadeToSaved(machine, game.palette);
  co_await bounceBanner(machine, game);
  machine.clearScreen();
}

}  // namespace crunchlet
