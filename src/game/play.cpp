// One level: its start, the frame loop, power mode's pace and walls, the cleared maze's flashes.
#include "game/play.h"

#include <string>

#include "actors/ghosts.h"
#include "actors/player.h"
#include "machine/drawing.h"
#include "machine/key_text.h"
#include "machine/keystroke.h"
#include "maze/pens.h"
#include "palette/colours.h"
#include "palette/palette.h"
#include "panel/status_panel.h"
#include "state/delay.h"
#include "state/ready_pause.h"

namespace crunchlet {
namespace {

// Runs one level from its first drawing to its end. play sets the level up once, then repeats
// runFrame until a frame reports something other than kNextFrame; a cleared maze is flashed before
// play returns, a lost game is not. The steps of a frame work together through GameState: the
// pellet counts decide clearing, lives decides game over, and powerMode sets the frame's delay.
constexpr int kPowerPelletCount = 4;
constexpr int kCheatLives = 39;
constexpr int kLetteringFrames = 10;
constexpr int kFlashFrames = 4;
constexpr int kLevelFlashes = 20;
// The pause of each flash of a cleared maze, in frame delays.
constexpr int kLevelFlashPause = 25;

enum class FrameEnd { kNextFrame, kCleared, kGameOver };

// Puts back only what belongs to one level; score, lives and levelCount carry over. pelletTotal
// must already hold the maze's count, since pelletsLeft is refilled from it.
void resetLevel(Game& game) {
  GameState& state = game.state;
  state.levelDone = false;
  game.player.dir = kUp;
  state.powerMode = false;
  state.powerPelletsLeft = kPowerPelletCount;
  state.pelletsLeft = state.pelletTotal;
  state.gatesClosed = false;
  for (Ghost& ghost : game.ghosts) ghost.seeking = true;
}

// Drawn while the palette is still black, then faded in.
Step<> startLevel(Machine& machine, Game& game) {
  drawPanelHeadings(machine);
  putPlayerAtStart(machine, game);
  resetLevel(game);
  showLevelMarkers(machine, game.state);
  showHiScore(machine, game.state);
  showLives(machine, game);
  co_await fadeToSaved(machine, game.palette);
  co_await readyPause(machine, game);
}

bool isCheatKey(std::string_view keyText) {
  for (const char cheat : {'A', 'a', 'L', 'l'}) {
    if (isCharacterKey(keyText, cheat)) return true;
  }
  return false;
}

// Esc does not leave at once: it sets lives below zero, and runFrame tests that only after the
// moves and the delay.
void takeGameKey(GameState& state, std::string_view keyText) {
  if (isCharacterKey(keyText, key::kEsc)) {
    state.lives = -1;
  } else if (isCheatKey(keyText)) {
    state.lives = kCheatLives;
  }
}

void endPowerMode(Machine& machine, Game& game) {
  game.state.powerMode = false;
  restoreWallColours(machine);
  openPenGates(machine.screen());
  game.state.gatesClosed = false;
}

void powerStep(Machine& machine, Game& game) {
  GameState& state = game.state;
  if (!state.powerMode) return;
  // Runs 1, 2, 3, 4 and back to 1 (4 % 4 + 1), so the walls flash on one power step in four.
  state.powerFrame = state.powerFrame % kFlashFrames + 1;
  if (state.powerFrame == 1) flashWalls(machine, state.flashSelector);
  state.powerTimer -= 1;
  // The test is for exactly zero after the decrement, so the timer must be at least 1 while power
  // mode is on; at 1 it ends in this step.
  if (state.powerTimer == 0) endPowerMode(machine, game);
}

// Power mode runs about a fifth faster.
int frameDelay(const GameState& state) {
  // Integer division: a delay of 12 becomes 12 - 2 = 10, and 40 becomes 32.
  return state.powerMode ? state.speedDelay - state.speedDelay / 5 : state.speedDelay;
}

void fillPenInterior(Machine& machine, int row) {
  const int top = cellCorner(row) + 1;
  drawLine(machine.screen(), cellCorner(kPenLeftColumn) + 1, top,
           cellCorner(kPenRightColumn + 1) - 1, top + kCellSize - 2, colour::kFloor,
           LineKind::kFilledBox);
}

// A ghost leaving its pen can leave pixels behind; a pen with no actor in or beyond it is
// wiped on every frame. Only rows are compared.
void clearEmptyPens(Machine& machine, const Game& game) {
  if (game.state.gatesClosed) return;
  const int ys[] = {game.ghosts[0].y, game.ghosts[1].y, game.player.y};
  // Each flag starts true and a single actor can clear it. Both stay true when all three are
  // between the two rows, and then both pens are wiped.
  bool allAboveLowerPen = true;
  bool allBelowUpperPen = true;
  for (const int y : ys) {
    allAboveLowerPen = allAboveLowerPen && y < cellCorner(kLowerPenRow);
    allBelowUpperPen = allBelowUpperPen && y > cellCorner(kUpperGateRow);
  }
  if (allAboveLowerPen) fillPenInterior(machine, kLowerPenRow);
  if (allBelowUpperPen) fillPenInterior(machine, kUpperPenRow);
}

Step<FrameEnd> runFrame(Machine& machine, Game& game) {
  GameState& state = game.state;
  state.frameCycle = state.frameCycle % kLetteringFrames + 1;
  ++state.playFrames;
  const std::string keyText = co_await machine.pollKey();
  takeGameKey(state, keyText);
  co_await movePlayer(machine, game, keyText);
  powerStep(machine, game);
  co_await moveGhost(machine, game, game.ghosts[0]);
  co_await moveGhost(machine, game, game.ghosts[1]);
  // Comes after powerStep, so the frame in which power mode runs out already waits the full delay.
  co_await delay(machine, game.delay, frameDelay(state));
  showScore(machine, state);
  if (state.score > state.hiScore) {
    state.hiScore = state.score;
    showHiScore(machine, state);
  }
  if (state.pelletsLeft == 0 && state.powerPelletsLeft == 0) {
    state.levelDone = true;
    state.levelCount += 1;
  }
  // Tested before the cleared result is returned, so game over wins when both happen in one frame;
  // levelCount has then still gone up.
  if (state.lives < 0) co_return FrameEnd::kGameOver;
  if (state.frameCycle == 1) {
    rotateLettering(game.palette);
    applyLetteringColours(machine, game.palette);
  }
  clearEmptyPens(machine, game);
  co_return state.levelDone ? FrameEnd::kCleared : FrameEnd::kNextFrame;
}

Step<> flashClearedMaze(Machine& machine, Game& game) {
  // At a speedDelay of 12 each flash waits 25 * 12 = 300, so the twenty take 6000 in the delay's
  // units.
  for (int flashesLeft = kLevelFlashes; flashesLeft >= 1; --flashesLeft) {
    flashWalls(machine, game.state.flashSelector);
    co_await delay(machine, game.delay, kLevelFlashPause * game.state.speedDelay);
  }
  restoreWallColours(machine);
}

}  // namespace

Step<> play(Machine& machine, Game& game) {
  co_await startLevel(machine, game);
  for (;;) {
    const FrameEnd end = co_await runFrame(machine, game);
    if (end == FrameEnd::kCleared) co_await flashClearedMaze(machine, game);
    if (end != FrameEnd::kNextFrame) co_return;
  }
}

}  // namespace crunchlet
