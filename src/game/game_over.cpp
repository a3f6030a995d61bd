// The credits after the last life, between two fades, until a key.
#include "game/game_over.h"

#include <array>
#include <string_view>

#include "game/speed_menu.h"
#include "palette/colours.h"
#include "palette/lettering.h"
#include "palette/palette.h"
#include "state/delay.h"

namespace crunchlet {
namespace {

// In frame delays: each colour step of the shimmering heading.
constexpr int kCyclingPause = 5;

struct RainbowCopy {
  int originX;
  int originY;
  int blockWidth;
  int blockHeight;
};

// The last copy, ten characters at block width 4, spans the whole screen.
constexpr std::array<RainbowCopy, 3> kGameOverCopies = {{
    {0, 10, 2, 2},
    {150, 40, 2, 2},
    {0, 150, 4, 6},
}};

struct CreditLine {
  int row;
  std::string_view text;
};

constexpr std::array<CreditLine, 8> kCreditLines = {{
    {9, "Thanks for Playing"},
    {10, "Crunchelt by Moltrix."},
    {12, "My Email:"},
    {13, "crunchlet@example.org"},
    {15, "This game is dedicated to"},
    {16, "Tilda and Oskar Vale."},
    {18, "Press <A> or <L> while playing"},
    {19, "to enable cheat!!!"},
}};

// Shimmers until a key; a key read by the first look of a pass is swallowed, only the second
// look can end it.
Step<> cycleLetteringUntilKey(Machine& machine, Game& game) {
  for (;;) {
    co_await machine.pollKey();
    rotateLettering(game.palette);
    co_await delay(machine, game.delay, kCyclingPause * game.state.speedDelay);
    applyLetteringColours(machine, game.palette);
    const std::string key = co_await machine.pollKey();
    if (!key.empty()) co_return;
  }
}

}  // namespace

void showCredits(Machine& machine) {
  machine.screen().clearPixels();
  for (const RainbowCopy& copy : kGameOverCopies) {
    // Each copy starts its colours at the first lettering colour.
    int faceColour = colour::kLetteringBase;
    drawRainbowLettering(machine, "GAME OVER!", copy.originX, copy.originY, copy.blockWidth,
                         copy.blockHeight, faceColour, true);
  }
  machine.text().setColour(colour::kPanelFigures);
  for (const CreditLine& line : kCreditLines) printCentred(machine, line.text, line.row);
}

Step<> gameOver(Machine& machine, Game& game) {
  savePalette(machine, game.palette);
  co_await fadeToColour(machine, 0, 0, 0);
  // Cleared here as well as by the credits, which can be drawn on their own.
  machine.screen().clearPixels();
  showCredits(machine);
  co_await fadeToSaved(machine, game.palette);
  co_await cycleLetteringUntilKey(machine, game);
  co_await fadeToColour(machine, 0, 0, 0);
  machine.clearScreen();
  machine.setScreenMode(ScreenMode::kText);
}

}  // namespace crunchlet
