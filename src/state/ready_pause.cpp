// The ready pause's colour cycling until a key.
#include "state/ready_pause.h"

#include <string>

#include "palette/palette.h"
#include "state/delay.h"

namespace crunchlet {
namespace {

// Each colour step lasts this many frame delays.
constexpr int kReadyPauseStep = 5;

}  // namespace

Step<> readyPause(Machine& machine, Game& game) {
  for (;;) {
    rotateLettering(game.palette);
    applyLetteringColours(machine, game.palette);
    co_await delay(machine, game.delay, kReadyPauseStep * game.state.speedDelay);
    const std::string key = co_await machine.pollKey();
    if (!key.empty()) co_return;
  }
}

}  // namespace crunchlet
