// The delay's calibration against the clock tick, and the counted wait.
#include "state/delay.h"

namespace crunchlet {
namespace {

// Both loops count up to this end value.
constexpr std::int64_t kEndValue = 0;
// A value the tick byte never takes: once calibrated, the tick test never ends a wait.
constexpr int kNoTick = 256;

// The one loop body both the calibration and the wait run: the calibrated count is only
// valid while an iteration of the wait costs exactly what an iteration of the count did.
template <typename GoOn>
Step<> countLoop(Machine& machine, std::int64_t& counter, GoOn goOn) {
  for (;;) {
    ++counter;
    if (counter == kEndValue) co_return;
    const int tick = co_await machine.readTickByte();
    if (!goOn(tick)) co_return;
  }
}

// Counts the loop iterations of one whole tick, from one tick edge to the next.
Step<> calibrate(Machine& machine, DelayCalibration& calibration) {
  const int firstTick = co_await machine.readTickByte();
  do {
    calibration.tickMark = co_await machine.readTickByte();
  } while (calibration.tickMark == firstTick);
  const auto sameTick = [&](int tick) { return tick == calibration.tickMark; };
  co_await countLoop(machine, calibration.loopsPerTick, sameTick);
  calibration.tickMark = kNoTick;
}

}  // namespace

// Not a step itself but the one it takes: a delay whose reads pass at once (every frame's,
// headless) takes none.
Step<> delay(Machine& machine, DelayCalibration& calibration, int n) {
  if (calibration.loopsPerTick == 0) return calibrate(machine, calibration);
  if (n == 0) return Step<>::ready();
  calibration.delayCount = -(n * calibration.loopsPerTick / kDelayUnitsPerTick);
  // A product below one unit: there is nothing to count up from.
  if (calibration.delayCount == kEndValue) return Step<>::ready();
  // Once calibrated the tick test never ends the wait (no tick byte is kNoTick), so the count
  // alone does, after one tick read fewer than it counts: reads that nobody uses.
  if (calibration.tickMark == kNoTick && machine.skipTickReads(-calibration.delayCount - 1)) {
    calibration.delayCount = kEndValue;
    return Step<>::ready();
  }
  return countLoop(machine, calibration.delayCount,
                   [&calibration](int tick) { return tick != calibration.tickMark; });
}

}  // namespace crunchlet
