// Pellets, power pellets and caught ghosts: their scores, tones and the screen they clear.
#include "actors/eating.h"

#include "actors/ghosts.h"
#include "actors/start_places.h"
#include "machine/drawing.h"
#include "maze/pens.h"
#include "palette/colours.h"

namespace crunchlet {

namespace {

constexpr float kScoreCap = 1'000'000.0f;
constexpr float kPelletPoints = 50.0f;
constexpr float kPowerPelletPoints = 100.0f;
constexpr float kGhostPoints = 2000.0f;
constexpr int kPowerPeriodFrames = 400;

constexpr int kPelletTone = 900;
constexpr int kPowerModePelletTone = 1500;
constexpr float kPelletToneTicks = 0.2f;
constexpr int kPowerPelletTone = 1200;
constexpr float kPowerPelletToneTicks = 1.5f;

constexpr int kSweepFirstTone = 900;
constexpr int kSweepLastTone = 1200;
constexpr int kSweepStep = 2;
constexpr float kSweepToneTicks = 0.1f;

// The power pellet's disc lies just past the probe 5 pixels ahead; the box covers all of it.
// Sideways the box sits one row high, as it always has.
void erasePowerPelletAhead(Screen& screen, int x, int y, Direction dir) {
  switch (dir) {
    case kUp:
      drawLine(screen, x - 3, y - 10, x + 3, y - 4, colour::kFloor, LineKind::kFilledBox);
      break;
    case kDown:
      drawLine(screen, x - 3, y + 4, x + 3, y + 10, colour::kFloor, LineKind::kFilledBox);
      break;
    case kLeft:
      drawLine(screen, x - 10, y - 4, x - 4, y + 2, colour::kFloor, LineKind::kFilledBox);
      break;
    case kRight:
      drawLine(screen, x + 4, y - 4, x + 10, y + 2, colour::kFloor, LineKind::kFilledBox);
      break;
    default:
      break;
  }
}

}  // namespace

void addScore(GameState& state, float points) {
  state.score += points;
  if (state.score > kScoreCap) state.score = kScoreCap;
}

Step<> eatPellet(Machine& machine, Game& game) {
  GameState& state = game.state;
  co_await machine.playTone(state.powerMode ? kPowerModePelletTone : kPelletTone, kPelletToneTicks);
  --state.pelletsLeft;
  addScore(state, kPelletPoints);
}

Step<> eatPowerPellet(Machine& machine, Game& game, int x, int y, Direction dir) {
  GameState& state = game.state;
  state.powerMode = true;
  state.powerTimer = kPowerPeriodFrames;
  --state.powerPelletsLeft;
  erasePowerPelletAhead(machine.screen(), x, y, dir);
  co_await machine.playTone(kPowerPelletTone, kPowerPelletToneTicks);
  addScore(state, kPowerPelletPoints);
}

// The pen is chosen by a toggle kept for the whole run, not by which ghost was caught.
Step<> eatGhost(Machine& machine, Game& game, Ghost& ghost) {
  addScore(game.state, kGhostPoints);
  game.penToggle = !game.penToggle;
  co_await risingSweep(machine);
  drawGhost(machine, ghost.x, ghost.y, ghost.image);
  const Point pen = game.penToggle ? kUpperPen : kLowerPen;
  ghost.x = pen.x;
  ghost.y = pen.y;
  drawGhost(machine, ghost.x, ghost.y, ghost.image);
  closePenGates(machine.screen());
  game.state.gatesClosed = true;
}

// Keys pressed while the sweep holds the game up must not steer afterwards.
Step<> risingSweep(Machine& machine) {
  for (int frequency = kSweepFirstTone; frequency <= kSweepLastTone; frequency += kSweepStep) {
    co_await machine.playTone(frequency, kSweepToneTicks);
    machine.flushKeyboard();
  }
}

}  // namespace crunchlet
