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
void countLoop(Machine& machine, std::int64_t& counter, GoOn goOn) {
  do {
    ++counter;
    if (counter == kEndValue) return;
  } while (goOn(machine.readTickByte()));
}

// Counts the loop iterations of one whole tick, from one tick edge to the next.
void calibrate(Machine& machine, DelayCalibration& calibration) {
  const int firstTick = machine.readTickByte();
  do {
    calibration.tickMark = machine.readTickByte();
  } while (calibration.tickMark == firstTick);
  countLoop(machine, calibration.loopsPerTick,
            [&](int tick) { return tick == calibration.tickMark; });
  calibration.tickMark = kNoTick;
}

}  // namespace

void delay(Machine& machine, DelayCalibration& calibration, int n) {
  if (calibration.loopsPerTick == 0) {
    calibrate(machine, calibration);
    return;
  }
  if (n == 0) return;
  calibration.delayCount = -(n * calibration.loopsPerTick / kDelayUnitsPerTick);
  // A product below one unit: there is nothing to count up from.
  if (calibration.delayCount == kEndValue) return;
  // Once calibrated the tick test never ends the wait (no tick byte is kNoTick), so the count
  // alone does, after one tick read fewer than it counts: reads that nobody uses.
  if (calibration.tickMark == kNoTick && machine.skipTickReads(-calibration.delayCount - 1)) {
    calibration.delayCount = kEndValue;
    return;
  }
  countLoop(machine, calibration.delayCount,
            [&](int tick) { return tick != calibration.tickMark; });
}

}  // namespace crunchlet
