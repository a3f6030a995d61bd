#include "support/bots/ghost_chaser.h"

#include <deque>

#include "actors/direction_step.h"
#include "actors/player.h"
#include "machine/errors.h"
#include "maze/maze_map.h"
#include "palette/colours.h"

namespace crunchlet::test_support {
namespace {

bool isWall(int tile) {
  return tile == kTileWallH || tile == kTileWallV || tile == kTileWallBlock;
}

bool inAPen(const Ghost& ghost) {
  return (ghost.x == 105 && ghost.y == 25) || (ghost.x == 95 && ghost.y == 175);
}

}  // namespace

GhostChaser::GhostChaser(Game& game, Aim aim) : PlayingBot("ghost chaser"), game_(game), aim_(aim) {
  clockLimit = Nanos{600} * 1'000'000'000;  // a chase that never ends fails soon
}

// The menu sets the speed and start-up the mouth phase after the title; every frame steps
// its cycle before it reads its key, while a pause reads again and again without.
void GhostChaser::beforeKeyboardRead(long readNumber) {
  const GameState& state = game_.state;
  if (state.speedDelay == 0) {
    press(readNumber, Keystroke::ofCharacter(kFastestSpeed));
  } else if (game_.player.mouthPhase == 0) {
    press(readNumber, Keystroke::ofCharacter(key::kSpace));
  } else if (state.lives < 0) {
    leaveCredits(readNumber);
  } else if (state.frameCycle == lastFrameCycle_) {
    if (state.lives < livesSeen_)
      takeShot(readNumber, "lost-" + std::to_string(++livesLost_) + ".png");
    livesSeen_ = state.lives;
    press(readNumber, Keystroke::ofCharacter(key::kSpace));
  } else {
    playFrame(readNumber);
  }
  lastFrameCycle_ = state.frameCycle;
}

// Only the second look of a shimmer pass can end the credits, so the key waits for it.
void GhostChaser::leaveCredits(long readNumber) {
  if (!shots_.contains("credits.png")) {
    takeShot(readNumber, "credits.png");
    return;
  }
  press(readNumber, Keystroke::ofCharacter(key::kSpace));
  finished_ = true;
}

void GhostChaser::takeShot(long readNumber, const std::string& file) {
  writeDown(readNumber, "shot " + file);
  shots_.insert_or_assign(file, machine->screen());
}

void GhostChaser::playFrame(long readNumber) {
  if (aim_ == Aim::kCatchBothGhosts) countCatches(readNumber);
  steer(readNumber);
}

// Every catch turns the pen toggle over.
void GhostChaser::countCatches(long readNumber) {
  if (!game_.state.powerMode) catchesThisPeriod_ = 0;
  if (game_.penToggle != penToggleSeen_) ++catchesThisPeriod_;
  penToggleSeen_ = game_.penToggle;
  if (catchesThisPeriod_ < 2) return;
  takeShot(readNumber, "caught-both.png");
  writeDown(readNumber, "end");
  finished_ = true;
  throw QuitRequested{};
}

// A key read now is first tried at the next frame's turn test, so the way out of a cell is
// chosen while the player is one step before its centre.
void GhostChaser::steer(long readNumber) {
  const auto [x, y] = positionAfterThisFrame();
  if (x % kCellSize != kCellSize / 2 || y % kCellSize != kCellSize / 2) return;
  const Direction dir = wayOut({x / kCellSize + 1, y / kCellSize + 1}, goals());
  if (dir != kNone && dir != game_.player.wantedDir) press(readNumber, arrowKey(dir));
}

std::vector<GhostChaser::Cell> GhostChaser::goals() const {
  std::vector<Cell> cells;
  const auto cellOf = [](int x, int y) { return Cell{x / kCellSize + 1, y / kCellSize + 1}; };
  if (aim_ == Aim::kLoseEveryLife || game_.state.powerMode) {
    for (const Ghost& ghost : game_.ghosts) {
      if (aim_ == Aim::kLoseEveryLife || !inAPen(ghost)) cells.push_back(cellOf(ghost.x, ghost.y));
    }
    return cells;
  }
  for (int column = 1; column <= kMazeCells; ++column) {
    for (int row = 1; row <= kMazeCells; ++row) {
      const int x = cellCentre(column);
      const int y = cellCentre(row);
      if (machine->screen().readPixel(x, y) == colour::kPowerPellet) cells.push_back(cellOf(x, y));
    }
  }
  return cells;
}

// Walks back from the goals through the map (the side tunnel left out) and takes the
// neighbour nearest to one of them.
Direction GhostChaser::wayOut(Cell from, const std::vector<Cell>& goals) const {
  std::map<Cell, int> distance;
  std::deque<Cell> queue;
  for (const Cell& goal : goals) {
    distance[goal] = 0;
    queue.push_back(goal);
  }
  const auto neighbour = [](Cell cell, Direction dir) {
    const PixelStep step = stepOf(dir);
    return Cell{cell.first + step.dx, cell.second + step.dy};
  };
  const auto open = [&](Cell cell) {
    return cell.first >= 1 && cell.first <= kMazeCells && cell.second >= 1 &&
           cell.second <= kMazeCells && !isWall(game_.maze.tile(cell.first, cell.second));
  };
  while (!queue.empty()) {
    const Cell cell = queue.front();
    queue.pop_front();
    for (const Direction dir : kMoveDirections) {
      const Cell next = neighbour(cell, dir);
      if (!open(next) || distance.contains(next)) continue;
      distance[next] = distance[cell] + 1;
      queue.push_back(next);
    }
  }
  Direction best = kNone;
  int bestDistance = distance.contains(from) ? distance[from] : 0;
  for (const Direction dir : kMoveDirections) {
    const auto found = distance.find(neighbour(from, dir));
    if (found != distance.end() && found->second < bestDistance) {
      best = dir;
      bestDistance = found->second;
    }
  }
  return best;
}

// The frame's turn and advance tests only read pixels, so they can be asked in advance.
std::pair<int, int> GhostChaser::positionAfterThisFrame() const {
  Machine& live = *machine;
  const Player& player = game_.player;
  const Direction dir = finishNow(testPlayerMove(live, game_, player.x, player.y, player.wantedDir,
                                                 PelletAhead::kLeave))
                            ? player.wantedDir
                            : player.dir;
  if (!finishNow(testPlayerMove(live, game_, player.x, player.y, dir, PelletAhead::kLeave)))
    return {player.x, player.y};
  const PixelStep step = stepOf(dir);
  return {player.x + step.dx, player.y + step.dy};
}

}  // namespace crunchlet::test_support
