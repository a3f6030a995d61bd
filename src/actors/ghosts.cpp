// The ghosts' frame: the chase of the player's row, the turn when blocked, the touch test.
#include "actors/ghosts.h"

#include <array>

#include "actors/direction_step.h"
#include "actors/eating.h"
#include "actors/lose_life.h"
#include "actors/player.h"
#include "actors/start_places.h"
#include "machine/image.h"
#include "palette/colours.h"

namespace crunchlet {

namespace {

struct Offset {
  int dx;
  int dy;
};

// The twelve pixels just outside the ghost's image that the movement tests of the four
// directions can read: above, below, left, right, three each, centre line first.
constexpr std::array<std::array<Offset, 3>, 4> kContactGroups{{
    {{{0, -5}, {-4, -5}, {4, -5}}},
    {{{0, 5}, {-4, 5}, {4, 5}}},
    {{{-5, 0}, {-5, -4}, {-5, 4}}},
    {{{5, 0}, {5, -4}, {5, 4}}},
}};

// A touch in power mode sends the ghost to a pen, otherwise it costs a life; either way the
// ghost may have moved, so the caller reads its position again afterwards.
Step<> handleContact(Machine& machine, Game& game, Ghost& ghost) {
  if (game.state.powerMode) {
    co_await eatGhost(machine, game, ghost);
  } else {
    co_await loseLife(machine, game);
  }
}

// Both laid into each test that looks: a call for each of the dozen looks a frame cost more
// than the pixels it reads.
[[gnu::always_inline]] inline bool isPlayerAt(const Screen& screen, const Ghost& ghost,
                                              const Offset& offset) {
  return screen.readPixel(ghost.x + offset.dx, ghost.y + offset.dy) == colour::kPlayer;
}

[[gnu::always_inline]] inline bool touchesPlayer(const Screen& screen, const Ghost& ghost,
                                                 const std::array<Offset, 3>& group) {
  return isPlayerAt(screen, ghost, group[0]) || isPlayerAt(screen, ghost, group[1]) ||
         isPlayerAt(screen, ghost, group[2]);
}

[[gnu::always_inline]] inline bool touchesPlayerInAnyGroup(const Screen& screen,
                                                           const Ghost& ghost) {
  return touchesPlayer(screen, ghost, kContactGroups[0]) ||
         touchesPlayer(screen, ghost, kContactGroups[1]) ||
         touchesPlayer(screen, ghost, kContactGroups[2]) ||
         touchesPlayer(screen, ghost, kContactGroups[3]);
}

// How far from the ghost's centre its contact pixels lie.
constexpr int kContactReach = 5;

// A ghost stands well inside the screen: once that is known, the compiler drops each look's own
// test of the screen's edges, which cost more than the look.
bool touchesPlayerAnywhere(const Screen& screen, const Ghost& ghost) {
  if (Screen::squareOnScreen(ghost.x, ghost.y, kContactReach)) {
    return touchesPlayerInAnyGroup(screen, ghost);
  }
  return touchesPlayerInAnyGroup(screen, ghost);
}

// Every group is looked at, even after a handler has moved the ghost: the later groups are
// read around wherever the ghost now stands. Four times a frame for each ghost, so the
// offsets are laid into the code rather than read from the table.
Step<> testContact(Machine& machine, Game& game, Ghost& ghost) {
#pragma GCC unroll 4
  for (const auto& group : kContactGroups) {
    if (touchesPlayer(machine.screen(), ghost, group)) co_await handleContact(machine, game, ghost);
  }
}

void chooseCandidate(Game& game, Ghost& ghost) {
  if (ghost.y > game.player.y) {
    game.ghostCandidate = kUp;
  } else if (ghost.y < game.player.y) {
    game.ghostCandidate = kDown;
  } else {
    game.ghostCandidate = ghost.dir;
    ghost.seeking = false;
  }
}

// Only the first choice is tested; the other is taken blind and may be blocked too.
Step<bool> testGhostMoveAfterTouch(Machine& machine, Game& game, Ghost& ghost, Direction dir) {
  co_await testContact(machine, game, ghost);
  const bool open =
      co_await testPlayerMove(machine, game, ghost.x, ghost.y, dir, PelletAhead::kLeave);
  co_return open;
}

Step<> turnWhenBlocked(Machine& machine, Game& game, Ghost& ghost) {
  struct Turn {
    Direction tested;
    Direction otherwise;
  };
  static constexpr std::array<Turn, 5> kTurns{{
      {kNone, kNone},
      {kLeft, kRight},
      {kRight, kLeft},
      {kDown, kUp},
      {kUp, kDown},
  }};
  ghost.seeking = true;
  if (ghost.dir == kNone) co_return;
  const Turn& turn = kTurns[ghost.dir];
  const bool open = co_await testGhostMove(machine, game, ghost, turn.tested);
  ghost.dir = open ? turn.tested : turn.otherwise;
}

}  // namespace

Step<> moveGhost(Machine& machine, Game& game, Ghost& ghost) {
  if (ghost.seeking) chooseCandidate(game, ghost);
  const bool candidateOpen = co_await testGhostMove(machine, game, ghost, game.ghostCandidate);
  if (candidateOpen) ghost.dir = game.ghostCandidate;
  const bool aheadOpen = co_await testGhostMove(machine, game, ghost, ghost.dir);
  if (aheadOpen) advanceGhost(machine, ghost);
  const bool stillOpen = co_await testGhostMove(machine, game, ghost, ghost.dir);
  if (!stillOpen) co_await turnWhenBlocked(machine, game, ghost);
}

// Ghosts see the player, walls and each other only through pixels; the contact test comes
// first so that a touch is found whichever way the ghost is heading. Not a step itself but the
// one it takes: a test that finds no touch (nearly every one, a dozen a frame) cannot wait, and
// takes none.
Step<bool> testGhostMove(Machine& machine, Game& game, Ghost& ghost, Direction dir) {
  if (touchesPlayerAnywhere(machine.screen(), ghost)) {
    return testGhostMoveAfterTouch(machine, game, ghost, dir);
  }
  return testPlayerMove(machine, game, ghost.x, ghost.y, dir, PelletAhead::kLeave);
}

void advanceGhost(Machine& machine, Ghost& ghost) {
  drawGhost(machine, ghost.x, ghost.y, ghost.image);
  const PixelStep step = stepOf(ghost.dir);
  ghost.x += step.dx;
  ghost.y += step.dy;
  drawGhost(machine, ghost.x, ghost.y, ghost.image);
}

// Drawn by exclusive-or, so a second drawing at the same place restores what was under it.
void drawGhost(Machine& machine, int x, int y, const ImageBuffer& image) {
  drawImage(machine.screen(), x - kSpriteHalf, y - kSpriteHalf, image, ImageAction::kXor);
}

void placeGhosts(Machine& machine, Game& game) {
  Ghost& ghost1 = game.ghosts[0];
  Ghost& ghost2 = game.ghosts[1];
  ghost1.x = kLowerPen.x;
  ghost1.y = kLowerPen.y;
  ghost2.x = kUpperPen.x;
  ghost2.y = kUpperPen.y;
  for (Ghost& ghost : game.ghosts) {
    drawGhost(machine, ghost.x, ghost.y, ghost.image);
    ghost.onScreen = true;
  }
}

}  // namespace crunchlet
