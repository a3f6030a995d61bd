// Lifting the overlapping ghosts off for the player's drawing and putting them back.
#include "actors/player_among_ghosts.h"

#include "actors/ghosts.h"

namespace crunchlet {
namespace {

// XOR is its own undo, so the same call lifts the ghosts and puts them back.
void flipOverlappingGhosts(Machine& machine, const Game& game, int x, int y) {
  for (const Ghost& ghost : game.ghosts) {
    if (ghost.onScreen && spriteBoxesOverlap(ghost.x, ghost.y, x, y)) {
      drawGhost(machine, ghost.x, ghost.y, ghost.image);
    }
  }
}

}  // namespace

void drawPlayerAmongGhosts(Machine& machine, const Game& game, int x, int y,
                           const ImageBuffer& image) {
  flipOverlappingGhosts(machine, game, x, y);
  drawImage(machine.screen(), x - kSpriteHalf, y - kSpriteHalf, image, ImageAction::kPset);
  flipOverlappingGhosts(machine, game, x, y);
}

}  // namespace crunchlet
