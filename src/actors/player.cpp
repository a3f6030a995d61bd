// The player's frame: the probes ahead, the turn, the step, the tunnel and the arrow keys.
#include "actors/player.h"

#include <array>

#include "actors/direction_step.h"
#include "actors/eating.h"
#include "actors/player_among_ghosts.h"
#include "actors/start_places.h"
#include "machine/drawing.h"
#include "machine/image.h"
#include "machine/key_text.h"
#include "machine/keystroke.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

constexpr int kTunnelRow = 11;
constexpr int kLeftTunnelColumn = 1;
constexpr int kRightTunnelColumn = kMazeCells;
constexpr int kLeftTunnelSide = 1;
constexpr int kRightTunnelSide = 2;
constexpr int kMouthPhases = 5;
constexpr int kMouthShutPhase = 1;

// The player sees the maze only through pixels just beyond its own 9 x 9 image: one 5 pixels
// ahead of the centre, and two more 4 to either side of that one, the image's full width.
constexpr int kProbeReach = 5;
constexpr int kProbeSpread = 4;

// For up and down left to right, for left and right top to bottom; the first that is not
// floor ends the look.
[[gnu::always_inline]] inline bool looksAcrossAreFloor(const Screen& screen, int aheadX, int aheadY,
                                                       PixelStep step) {
  const int acrossX = step.dy != 0 ? kProbeSpread : 0;
  const int acrossY = step.dx != 0 ? kProbeSpread : 0;
  const auto isFloor = [&](int x, int y) { return screen.readPixel(x, y) == colour::kFloor; };
  return isFloor(aheadX - acrossX, aheadY - acrossY) && isFloor(aheadX, aheadY) &&
         isFloor(aheadX + acrossX, aheadY + acrossY);
}

// The probes stand well inside the screen, where the looks need no test of the edges each.
bool acrossIsFloor(const Screen& screen, int aheadX, int aheadY, PixelStep step) {
  if (Screen::squareOnScreen(aheadX, aheadY, kProbeSpread)) {
    return looksAcrossAreFloor(screen, aheadX, aheadY, step);
  }
  return looksAcrossAreFloor(screen, aheadX, aheadY, step);
}

struct ArrowKey {
  std::uint8_t scanCode;
  Direction dir;
};

constexpr std::array<ArrowKey, 4> kArrowKeys = {{
    {scan::kUp, kUp},
    {scan::kDown, kDown},
    {scan::kLeft, kLeft},
    {scan::kRight, kRight},
}};

// Keys act after the move, so an arrow steers from the next frame on.
void takeKey(Game& game, std::string_view keyText) {
  for (const ArrowKey& arrow : kArrowKeys) {
    if (isExtendedKey(keyText, arrow.scanCode)) {
      game.player.wantedDir = arrow.dir;
      return;
    }
  }
  if (isCharacterKey(keyText, key::kEsc)) game.state.levelDone = true;
}

const ImageBuffer& imageFor(const Game& game) {
  const PlayerSprites& sprites = game.playerSprites;
  if (game.player.mouthPhase == kMouthShutPhase) return sprites.closed;
  switch (game.player.dir) {
    case kUp:
      return sprites.up;
    case kDown:
      return sprites.down;
    case kLeft:
      return sprites.left;
    case kRight:
      return sprites.right;
    default:
      return sprites.closed;
  }
}

// The way ahead is open once what lay there is eaten.
template <typename Eat>
Step<bool> openOnceEaten(Machine& /*machine*/, Eat eat) {
  co_await eat();
  co_return true;
}

}  // namespace

Step<> movePlayer(Machine& machine, Game& game, std::string_view keyText) {
  Player& player = game.player;
  checkTunnel(machine, game);
  const bool wantedOpen = co_await testPlayerMove(machine, game, player.x, player.y,
                                                  player.wantedDir, PelletAhead::kLeave);
  if (wantedOpen) player.dir = player.wantedDir;
  const bool aheadOpen =
      co_await testPlayerMove(machine, game, player.x, player.y, player.dir, PelletAhead::kEat);
  if (aheadOpen) advancePlayer(machine, game, player.dir);
  takeKey(game, keyText);
}

// Not a step itself but the one it takes: only eating can wait, so every other test (a dozen a
// frame) takes none.
Step<bool> testPlayerMove(Machine& machine, Game& game, int x, int y, Direction dir,
                          PelletAhead pellet) {
  const PixelStep step = stepOf(dir);
  if (step == PixelStep{}) return Step<bool>::ready(false);  // no direction, nothing to look at
  const Screen& screen = machine.screen();
  const int aheadX = x + kProbeReach * step.dx;
  const int aheadY = y + kProbeReach * step.dy;
  const int ahead = screen.readPixel(aheadX, aheadY);
  // Pellets stand on the centre line, so a pellet ahead means the way is open whatever the
  // side probes would say.
  if (ahead == colour::kPellet) {
    if (pellet == PelletAhead::kLeave) return Step<bool>::ready(true);
    return openOnceEaten(machine, [&machine, &game] { return eatPellet(machine, game); });
  }
  if (ahead == colour::kPowerPellet) {
    if (pellet == PelletAhead::kLeave) return Step<bool>::ready(true);
    return openOnceEaten(
        machine, [&machine, &game, x, y, dir] { return eatPowerPellet(machine, game, x, y, dir); });
  }
  return Step<bool>::ready(acrossIsFloor(screen, aheadX, aheadY, step));
}

void advancePlayer(Machine& machine, Game& game, Direction dir) {
  const PixelStep step = stepOf(dir);
  game.player.x += step.dx;
  game.player.y += step.dy;
  drawPlayer(machine, game, game.player.x, game.player.y);
}

// The image's black margin wipes the trailing edge of the last one, so the player needs no
// erase of its own. As the game always played, it also wipes the edge of a ghost close by,
// whose erase then leaves that edge behind in the ghost's colours, a bar nothing can pass.
void drawPlayer(Machine& machine, Game& game, int x, int y) {
  game.player.mouthPhase = game.player.mouthPhase % kMouthPhases + 1;
  if (game.fixes.has(Fix::kGhostTrails)) {
    drawPlayerAmongGhosts(machine, game, x, y, imageFor(game));
    return;
  }
  drawImage(machine.screen(), x - kSpriteHalf, y - kSpriteHalf, imageFor(game), ImageAction::kPset);
}

void putPlayerAtStart(Machine& machine, Game& game) {
  game.player.x = kPlayerStart.x;
  game.player.y = kPlayerStart.y;
  drawPlayer(machine, game, game.player.x, game.player.y);
}

// The wrap happens at the end cells' centres, before the tests that would find the tunnel
// closed by its end lines.
void checkTunnel(Machine& machine, Game& game) {
  Player& player = game.player;
  const int left = cellCentre(kLeftTunnelColumn);
  const int right = cellCentre(kRightTunnelColumn);
  if (player.y != cellCentre(kTunnelRow)) return;
  if (player.x == left) {
    player.x = right;
    eraseTunnelCell(machine, kLeftTunnelSide);
  } else if (player.x == right) {
    player.x = left;
    eraseTunnelCell(machine, kRightTunnelSide);
  }
}

void eraseTunnelCell(Machine& machine, int side) {
  int column = 0;
  if (side == kLeftTunnelSide) column = kLeftTunnelColumn;
  if (side == kRightTunnelSide) column = kRightTunnelColumn;
  if (column == 0) return;
  const int left = cellCorner(column) + 1;
  const int top = cellCorner(kTunnelRow) + 1;
  drawLine(machine.screen(), left, top, left + 2 * kSpriteHalf, top + 2 * kSpriteHalf,
           colour::kFloor, LineKind::kFilledBox);
}

}  // namespace crunchlet
