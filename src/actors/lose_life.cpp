// A lost life: the dissolve, the icons, everyone back at the start and the ready pause.
#include "actors/lose_life.h"

#include "actors/ghosts.h"
#include "actors/player.h"
#include "palette/colours.h"
#include "panel/status_panel.h"
#include "state/ready_pause.h"

namespace crunchlet {

namespace {

constexpr int kDissolveSize = 7;
constexpr int kDissolveToneStep = 400;
constexpr float kDissolveToneTicks = 0.2f;

void eraseGhosts(Machine& machine, Game& game) {
  for (Ghost& ghost : game.ghosts) {
    drawGhost(machine, ghost.x, ghost.y, ghost.image);
    ghost.onScreen = false;
  }
}

// Row by row from the top, one tone a pixel; the first row and column are rests.
Step<> dissolvePlayer(Machine& machine, const Player& player) {
  for (int row = 0; row < kDissolveSize; ++row) {
    for (int column = 0; column < kDissolveSize; ++column) {
      machine.screen().plot(player.x - 3 + column, player.y - 3 + row, colour::kFloor);
      co_await machine.playTone(row * column * kDissolveToneStep, kDissolveToneTicks);
    }
  }
}

}  // namespace

// The maze stays as it is: eaten pellets stay eaten, and directions carry over.
Step<> loseLife(Machine& machine, Game& game) {
  eraseGhosts(machine, game);
  co_await dissolvePlayer(machine, game.player);
  --game.state.lives;
  showLives(machine, game);
  putPlayerAtStart(machine, game);
  placeGhosts(machine, game);
  if (game.state.lives >= 0) co_await readyPause(machine, game);
}

}  // namespace crunchlet
