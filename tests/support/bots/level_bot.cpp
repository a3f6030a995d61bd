#include "support/bots/level_bot.h"

#include <deque>
#include <map>

#include "actors/player.h"
#include "machine/errors.h"
#include "palette/colours.h"

namespace crunchlet::test_support {
namespace {

constexpr int kSpareLivesBelow = 3;
constexpr int kSpriteHalf = 4;

bool isFloor(int tile) {
  return tile == kTileEmpty || tile == kTilePellet || tile == kTilePowerPellet ||
         tile == kTileTunnelLeft || tile == kTileTunnelRight;
}

bool holdsPellet(int tile) {
  return tile == kTilePellet || tile == kTilePowerPellet;
}

// The neighbouring cell; off one edge of the map is the cell at the other, which is floor
// only where the side tunnel runs.
std::pair<int, int> neighbour(std::pair<int, int> cell, Direction dir) {
  auto [column, row] = cell;
  if (dir == kUp) --row;
  if (dir == kDown) ++row;
  if (dir == kLeft) --column;
  if (dir == kRight) ++column;
  const auto wrap = [](int i) { return (i + kMazeCells - 1) % kMazeCells + 1; };
  return {wrap(column), wrap(row)};
}

// The column or row whose centre lies on this pixel, if any.
template <typename CentreOf>
std::optional<int> indexWithCentre(int pixel, CentreOf centreOf) {
  for (int i = 1; i <= kMazeCells; ++i) {
    if (centreOf(i) == pixel) return i;
  }
  return std::nullopt;
}

int cellAround(int pixel) {
  return pixel / kCellSize + 1;
}

}  // namespace

LevelBot::LevelBot(Game& game, int levelsToClear, std::string shotFile)
    : PlayingBot("level bot"),
      game_(game),
      levelsToClear_(levelsToClear),
      shotFile_(std::move(shotFile)) {
  // A route that never ends should fail the test soon, not after an hour of frames.
  clockLimit = Nanos{600} * 1'000'000'000;
}

void LevelBot::beforeKeyboardRead(long readNumber) {
  noteFreshMaze();
  switch (phaseAt()) {
    case Phase::kSpeedMenu:
      press(readNumber, Keystroke::ofCharacter(kFastestSpeed));
      break;
    case Phase::kTitle:
      press(readNumber, Keystroke::ofCharacter(key::kSpace));
      break;
    case Phase::kReadyPause:
      if (mazesStarted_ - 1 >= levelsToClear_) finish(readNumber);
      press(readNumber, Keystroke::ofCharacter(key::kSpace));
      break;
    case Phase::kFrame:
      steer(readNumber);
      break;
  }
  lastFrameCycle_ = game_.state.frameCycle;
}

// The menu sets the speed, start-up the mouth phase after the title; a frame steps its
// cycle before it reads its key, while a pause reads again and again without.
LevelBot::Phase LevelBot::phaseAt() {
  if (game_.state.speedDelay == 0) return Phase::kSpeedMenu;
  if (game_.player.mouthPhase == 0) return Phase::kTitle;
  if (game_.state.frameCycle == lastFrameCycle_) return Phase::kReadyPause;
  return Phase::kFrame;
}

void LevelBot::finish(long readNumber) {
  writeDown(readNumber, "shot " + shotFile_);
  writeDown(readNumber, "end");
  shot_ = machine->screen();
  finished_ = true;
  throw QuitRequested{};
}

// A key read now steers from the next frame's turn test on, so the way out of a cell centre
// is chosen one frame before the player stands on it.
void LevelBot::steer(long readNumber) {
  noteEatenPellets();
  if (const std::optional<Cell> centre = nextTurnCentre()) {
    const Direction dir = directionOutOf(*centre);
    if (dir != kNone && dir != game_.player.wantedDir) {
      press(readNumber, arrowKey(dir));
      return;
    }
  }
  if (game_.state.lives < kSpareLivesBelow) press(readNumber, Keystroke::ofCharacter('A'));
}

// Runs this frame's player step on a copy of the screen and the game, and the tunnel check
// that opens the next one: the cell whose centre the next turn test is made from, if any.
std::optional<LevelBot::Cell> LevelBot::nextTurnCentre() {
  lookahead_.screen() = machine->screen();
  Game ahead = game_;
  finishNow(movePlayer(lookahead_.machine, ahead, ""));
  checkTunnel(lookahead_.machine, ahead);
  const std::optional<int> column =
      indexWithCentre(ahead.player.x, [&](int i) { return cellCentre(i); });
  const std::optional<int> row =
      indexWithCentre(ahead.player.y, [&](int i) { return cellCentre(i); });
  if (!column || !row) return std::nullopt;
  return Cell{*column, *row};
}

// The first step of a shortest way through the map to a pellet not yet eaten, around the
// ghosts if there is such a way.
Direction LevelBot::directionOutOf(Cell from) {
  const std::set<Cell> ghostCells = cellsUnderGhosts();
  for (const bool avoidGhosts : {true, false}) {
    std::map<Cell, Direction> firstStep = {{from, kNone}};
    std::deque<Cell> queue = {from};
    while (!queue.empty()) {
      const Cell cell = queue.front();
      queue.pop_front();
      const int tile = game_.maze.tile(cell.first, cell.second);
      if (cell != from && holdsPellet(tile) && !eaten_.contains(cell)) return firstStep[cell];
      for (const Direction dir : kMoveDirections) {
        const Cell next = neighbour(cell, dir);
        if (!isFloor(game_.maze.tile(next.first, next.second)) || firstStep.contains(next))
          continue;
        if (avoidGhosts && ghostCells.contains(next)) continue;
        firstStep[next] = cell == from ? dir : firstStep[cell];
        queue.push_back(next);
      }
    }
  }
  return kNone;
}

// Only a level's start fills the pellet count again; a lost life leaves it as it was.
void LevelBot::noteFreshMaze() {
  if (game_.state.pelletsLeft > pelletsLeft_) {
    ++mazesStarted_;
    eaten_.clear();
  }
  pelletsLeft_ = game_.state.pelletsLeft;
}

// A pellet is gone once its centre pixel has shown floor: the player's image wipes it as it
// passes, and a ghost's never turns a pellet black.
void LevelBot::noteEatenPellets() {
  for (int column = 1; column <= kMazeCells; ++column) {
    for (int row = 1; row <= kMazeCells; ++row) {
      if (!holdsPellet(game_.maze.tile(column, row))) continue;
      const int centre = machine->screen().readPixel(cellCentre(column), cellCentre(row));
      if (centre == colour::kFloor) eaten_.insert({column, row});
    }
  }
}

std::set<LevelBot::Cell> LevelBot::cellsUnderGhosts() const {
  std::set<Cell> cells;
  for (const Ghost& ghost : game_.ghosts) {
    for (const int x : {ghost.x - kSpriteHalf, ghost.x + kSpriteHalf}) {
      for (const int y : {ghost.y - kSpriteHalf, ghost.y + kSpriteHalf}) {
        cells.insert({cellAround(x), cellAround(y)});
      }
    }
  }
  return cells;
}

}  // namespace crunchlet::test_support
