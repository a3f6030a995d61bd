#include "state/delay.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

// One clock tick, 65536 / 1193180 s, is 54'925'493.2 ns.
constexpr Nanos kTickFloor = 54'925'493;
constexpr int kNoTick = 256;

struct Calibrated : TestMachine {
  DelayCalibration calibration;
  Calibrated() { finishNow(delay(machine, calibration, 20)); }
};

TEST(Delay, CalibrationCountsTheLooksAtTheClockInOneTick) {
  struct Case {
    Nanos step;
    long loopsPerTick;  // observations from the first of tick 1 to the first of tick 2
  };
  for (const Case& c : {Case{10'000, 5'493}, Case{1'000'000, 55}, Case{7'000'000, 8}}) {
    TestMachine t;
    t.host.stepPerObservation = c.step;
    DelayCalibration calibration;
    finishNow(delay(t.machine, calibration, 20));
    EXPECT_EQ(calibration.loopsPerTick, c.loopsPerTick) << c.step;
    EXPECT_EQ(calibration.tickMark, kNoTick);
    // The count ended at the first look at tick 2.
    EXPECT_EQ(finishNow(t.machine.readTickByte()), 2);
  }
}

TEST(Delay, FirstCallLastsOneToTwoTicksWhateverItsArgument) {
  struct Case {
    Nanos startOffset;
    int n;
  };
  for (const Case& c :
       {Case{0, 20}, Case{0, 0}, Case{kTickFloor / 2, 1000}, Case{kTickFloor - 20'000, 5}}) {
    TestMachine t;
    t.host.now = c.startOffset;
    DelayCalibration calibration;
    finishNow(delay(t.machine, calibration, c.n));
    const Nanos lasted = t.host.now - c.startOffset;
    EXPECT_GE(lasted, kTickFloor) << c.startOffset << " " << c.n;
    EXPECT_LE(lasted, 2 * kTickFloor + 2 * t.host.stepPerObservation)
        << c.startOffset << " " << c.n;
  }
}

TEST(Delay, TickWrapDuringCalibrationIsAnOrdinaryChange) {
  TestMachine t;
  t.host.now = 255 * kTickFloor + kTickFloor / 2;  // tick byte 255
  DelayCalibration calibration;
  finishNow(delay(t.machine, calibration, 20));
  EXPECT_GE(calibration.loopsPerTick, 5'492);
  EXPECT_LE(calibration.loopsPerTick, 5'493);
  EXPECT_EQ(finishNow(t.machine.readTickByte()),
            1);  // ran through tick 256 (byte 0) to the next edge
  EXPECT_LT(t.host.now, 257 * (kTickFloor + 1) + 2 * t.host.stepPerObservation);
}

TEST(Delay, CalibratedWaitRunsNTimesLoopsPerTickOver54Iterations) {
  for (int n : {54, 1, 12, 300, 1000}) {
    Calibrated t;
    const long before = t.host.observations;
    finishNow(delay(t.machine, t.calibration, n));
    // Every iteration reads the tick byte except the last, which reaches the end value.
    EXPECT_EQ(t.host.observations - before, n * t.calibration.loopsPerTick / 54 - 1) << n;
    EXPECT_EQ(t.calibration.delayCount, 0);
    EXPECT_EQ(t.calibration.loopsPerTick, 5'493);
  }
}

TEST(Delay, ZeroArgumentAndTinyProductRunNoIterations) {
  struct Case {
    long loopsPerTick;
    int n;
  };
  for (const Case& c : {Case{5'493, 0}, Case{1, 53}, Case{8, 6}}) {
    TestMachine t;
    // A wait that ran through the whole counter range would hit the test clock's limit.
    t.host.stepPerObservation = 1'000'000'000;
    DelayCalibration calibration{c.loopsPerTick, 0, kNoTick};
    finishNow(delay(t.machine, calibration, c.n));
    EXPECT_EQ(t.host.observations, 0) << c.loopsPerTick << " x " << c.n;
  }
}

TEST(Delay, CountOfAFastMachineIsWorkedOutBeyond32Bits) {
  TestMachine t;
  t.host.stepPerObservation = 1;
  t.host.clockLimit = 1'000;  // stops the wait after 1001 iterations
  DelayCalibration calibration{3'000'000, 0, kNoTick};
  EXPECT_THROW(finishNow(delay(t.machine, calibration, 1000)), std::runtime_error);
  EXPECT_EQ(calibration.delayCount, -std::int64_t{1000} * 3'000'000 / 54 + 1'001);
}

}  // namespace
}  // namespace crunchlet
