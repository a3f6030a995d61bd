// A paced host's game driven on the calling thread, for a caller with no loop of its own.
#pragma once

#include <utility>

#include "host/clock/run_clock.h"
#include "host/run/paced_game_host.h"
#include "machine/step.h"

namespace crunchlet {

// Drives `step` of the game on `host` to its end on this thread, resting on `clock` wherever
// the game hands the thread back, as a host's loop would (a benchmark's, a test's); `between`
// is called before each rest, to stand in for the rest of such a loop. Its result, or what it
// threw.
template <typename T, typename Between>
T restThrough(PacedGameHost& host, const RunClock& clock, Step<T> step, Between between) {
  while (!step.done()) {
    between();
    if (!host.mayGoOn()) clock.restUntil(clock.now() + host.restLeft());
    if (host.mayGoOn()) host.machine().resumeGame();
  }
  return step.await_resume();
}

template <typename T>
T restThrough(PacedGameHost& host, const RunClock& clock, Step<T> step) {
  return restThrough(host, clock, std::move(step), [] {});
}

}  // namespace crunchlet
