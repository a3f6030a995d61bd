// The player's image drawn by the game's own sprite code, enlarged into the icon's square.
#include "host/picture/player_icon.h"

#include <algorithm>
#include <stdexcept>

#include "actors/sprites.h"
#include "host/video/shown_aspect.h"
#include "host/video/shown_component.h"
#include "machine/machine.h"
#include "palette/palette.h"
#include "state/game.h"

namespace crunchlet {
namespace {

// Drawing the images needs the screen and the palette ports only: no clock, keys or picture.
class DrawingOnlyHost final : public Host {
 public:
  Nanos observeClock() override { return 0; }
  void beforeKeyboardRead(long) override {}
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}
};

// The smallest rectangle holding every pixel of the player's colour.
struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

Bounds boundsOfPlayer(const ImageBuffer& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour::kPlayer) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left || bottom < top) throw std::logic_error("the player's sprite shows no player");
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

IconPicture playerIcon(int size) {
  DrawingOnlyHost host;
  Machine machine(host);
  machine.setScreenMode(ScreenMode::kGraphics);
  Game game;
  setGamePalette(machine, game.palette);
  buildPlayerSprites(machine, game);
  const ImageBuffer& image = game.playerSprites.left;
  const PaletteColour body = getPaletteEntry(machine, colour::kPlayer);

  // Enlarged by a whole factor across and by that factor times the pixels' aspect down, so
  // the disc looks as round as in the window.
  const Bounds bounds = boundsOfPlayer(image);
  constexpr int kTallNumerator = kShownAspectHeight * kScreenWidth;
  constexpr int kTallDenominator = kShownAspectWidth * kScreenHeight;
  const int scale =
      std::min(size / bounds.width, size * kTallDenominator / (bounds.height * kTallNumerator));
  const int drawnWidth = scale * bounds.width;
  const int drawnHeight =
      (scale * bounds.height * kTallNumerator + kTallDenominator / 2) / kTallDenominator;
  const int offsetX = (size - drawnWidth) / 2;
  const int offsetY = (size - drawnHeight) / 2;

  IconPicture icon{size, std::vector<std::uint8_t>(4 * size * size, 0)};
  for (int y = offsetY; y < offsetY + drawnHeight; ++y) {
    for (int x = offsetX; x < offsetX + drawnWidth; ++x) {
      const int imageX = bounds.left + (x - offsetX) / scale;
      const int imageY = bounds.top + (y - offsetY) * bounds.height / drawnHeight;
      if (image.pixel(imageX, imageY) != colour::kPlayer) continue;
      std::uint8_t* pixel = &icon.rgba[4 * (y * size + x)];
      pixel[0] = shownComponent(static_cast<std::uint8_t>(body.red));
      pixel[1] = shownComponent(static_cast<std::uint8_t>(body.green));
      pixel[2] = shownComponent(static_cast<std::uint8_t>(body.blue));
      pixel[3] = 255;
    }
  }
  return icon;
}

}  // namespace crunchlet
