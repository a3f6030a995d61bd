/*
 * Checks the tick byte that the machine derives from its clock: whole tick periods since time
 * zero, modulo 256. One test holds the clock still at chosen instants, the other moves it on with
 * every reading.
 */
#include <gtest/gtest.h>

#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

TEST(ReadTickByte, CountsTicksOf65536TimerPeriodsAndWraps) {
  struct Case {
    Nanos at;
    int tickByte;
  };
  // One tick is 54'925'493.2 ns; tick 256 begins at 14'060'926'264.3 ns.
  for (const Case& c :
       {Case{0, 0}, Case{54'925'493, 0}, Case{54'925'494, 1}, Case{1'000'000'000, 18},
        Case{10'000'000'000, 182}, Case{14'060'926'264, 255}, Case{14'060'926'265, 0},
        Case{Nanos{86'400} * 1'000'000'000, 1'573'040 % 256},
        Case{Nanos{1} << 62, 83'962'578'177 % 256}}) {
    TestMachine t;
    t.host.stepPerObservation = 0;
    t.host.clockLimit = Nanos{1} << 62;
    t.host.now = c.at;
    EXPECT_EQ(finishNow(t.machine.readTickByte()), c.tickByte) << "at " << c.at << " ns";
  }
}

TEST(ReadTickByte, AdvancesAbout18TimesASecondThroughTheClock) {
  TestMachine t;
  t.host.stepPerObservation = 100'000'000;
  int changes = 0;
  int last = finishNow(t.machine.readTickByte());
  for (int i = 0; i < 100; ++i) {
    const int tick = finishNow(t.machine.readTickByte());
    // Adding 256 before the remainder counts across the wrap: from 255 to 1 gives (1 - 255 + 256)
    // % 256 = 2 ticks, where the bare difference is -254.
    if (tick != last) changes += (tick - last + 256) % 256;
    last = tick;
  }
  EXPECT_EQ(t.host.observations, 101);
  EXPECT_EQ(changes, 182);  // 10 s of ticks
}

}  // namespace
}  // namespace crunchlet
