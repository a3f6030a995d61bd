// The player's sprite drawn on a machine nobody watches, then coloured from its palette.
#include "host/window/player_icon.h"

#include "actors/sprites.h"
#include "host/picture/shown_argb.h"
#include "palette/colours.h"
#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

namespace {

// Drawing the sprites neither waits nor reads a key: the machine needs no real host.
class SilentHost : public Host {
 public:
  Nanos observeClock() override { return 0; }
  void beforeKeyboardRead(long) override {}
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}
};

}  // namespace

IconPicture playerIcon(int scale) {
  SilentHost host;
  Machine machine(host);
  Game game;
  machine.setScreenMode(ScreenMode::kGraphics);
  buildPlayerSprites(machine, game);
  const ImageBuffer& sprite = game.playerSprites.right;
  IconPicture icon{sprite.width() * scale, sprite.height() * scale, {}};
  icon.argb.resize(static_cast<std::size_t>(icon.width) * icon.height);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      std::uint8_t index = sprite.pixel(x / scale, y / scale);
      icon.argb[static_cast<std::size_t>(y * icon.width + x)] =
          index == colour::kPlayer ? shownArgb(machine.screen().palette()[index]) : 0;
    }
  }
  return icon;
}

}  // namespace crunchlet
