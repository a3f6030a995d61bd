// The ready pause's colour cycling until a key.
#include "state/ready_pause.h"

#include "palette/palette.h"
#include "state/delay.h"

namespace crunchlet {
namespace {

// Each colour step lasts this many frame delays.
constexpr int kReadyPauseStep = 5;

}  // namespace

void readyPause(Machine& machine, Game& game) {
  do {
    rotateLettering(game.palette);
    applyLetteringColours(machine, game.palette);
    delay(machine, game.delay, kReadyPauseStep * game.state.speedDelay);
  } while (machine.pollKey().empty());
}

}  // namespace crunchlet
