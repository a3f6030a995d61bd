#include "support/bots/sealed_pellets.h"

#include <array>
#include <vector>

#include "actors/direction_step.h"
#include "actors/player.h"
#include "machine/drawing.h"
#include "machine/image.h"
#include "maze/cell_grid.h"
#include "palette/colours.h"
#include "support/hosts/test_host.h"

namespace crunchlet::test_support {
namespace {

constexpr int kMazeSide = kMazeCells * kCellSize;
constexpr int kReach = 5;  // the movement test looks this far ahead of the centre
constexpr Point kTunnelEnds[] = {{cellCentre(1), cellCentre(11)},
                                 {cellCentre(kMazeCells), cellCentre(11)}};

bool isPellet(int colour) {
  return colour == colour::kPellet || colour == colour::kPowerPellet;
}

// The centres the player can reach from where it stands, one step of a pixel at a time.
class Reach {
 public:
  Reach(Machine& machine, Game& game) : reached_(kMazeSide * kMazeSide, false) {
    std::vector<Point> next{{game.player.x, game.player.y}};
    mark(next.back());
    while (!next.empty()) {
      const Point at = next.back();
      next.pop_back();
      for (const Direction dir : {kUp, kDown, kLeft, kRight}) {
        if (!finishNow(testPlayerMove(machine, game, at.x, at.y, dir, PelletAhead::kLeave)))
          continue;
        const PixelStep step = stepOf(dir);
        const Point to{at.x + step.dx, at.y + step.dy};
        if (isInside(to) && !reached(to)) next.push_back(mark(to));
      }
      // The side tunnel takes the player from either end to the other.
      for (int end = 0; end < 2; ++end) {
        const Point other = kTunnelEnds[1 - end];
        if (at.x == kTunnelEnds[end].x && at.y == kTunnelEnds[end].y && !reached(other)) {
          next.push_back(mark(other));
        }
      }
    }
  }

  bool reached(Point at) const { return isInside(at) && reached_[at.y * kMazeSide + at.x]; }

 private:
  static bool isInside(Point at) {
    return at.x >= 0 && at.y >= 0 && at.x < kMazeSide && at.y < kMazeSide;
  }
  Point mark(Point at) {
    reached_[at.y * kMazeSide + at.x] = true;
    return at;
  }

  std::vector<bool> reached_;
};

// A pellet pixel is eaten from a centre 5 pixels before it on its row or column.
int unreachablePellets(Machine& machine, Game& game) {
  const Reach reach(machine, game);
  int unreachable = 0;
  for (int y = 0; y < kMazeSide; ++y) {
    for (int x = 0; x < kMazeSide; ++x) {
      if (!isPellet(machine.screen().readPixel(x, y))) continue;
      const bool eaten = reach.reached({x - kReach, y}) || reach.reached({x + kReach, y}) ||
                         reach.reached({x, y - kReach}) || reach.reached({x, y + kReach});
      if (!eaten) ++unreachable;
    }
  }
  return unreachable;
}

}  // namespace

int pelletsCutOffBy(const Screen& screen, const Game& game, const std::vector<Point>& strays) {
  TestMachine pc;
  Screen& copy = pc.screen();
  copy = screen;
  for (const Ghost& ghost : game.ghosts) {
    if (ghost.onScreen) {
      drawImage(copy, ghost.x - kSpriteHalf, ghost.y - kSpriteHalf, ghost.image, ImageAction::kXor);
    }
  }
  const Player& player = game.player;
  drawLine(copy, player.x - kSpriteHalf, player.y - kSpriteHalf, player.x + kSpriteHalf,
           player.y + kSpriteHalf, colour::kFloor, LineKind::kFilledBox);
  Game probe = game;  // the movement test reads the game, and may not change the real one
  const int asItIs = unreachablePellets(pc.machine, probe);
  for (const Point stray : strays) copy.plot(stray.x, stray.y, colour::kFloor);
  return asItIs - unreachablePellets(pc.machine, probe);
}

}  // namespace crunchlet::test_support
