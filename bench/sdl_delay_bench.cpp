// How long Delay(n) lasts on the window's host, whose clock looks give up the processor for a
// moment, against n/54 of a clock tick. The error counter is in per cent; each repetition
// calibrates afresh, as each run of the game does. The shortest game delay, 5, shows the loop's
// resolution. While it waits, the thread's own processor time (cpu_percent of one core), its
// looks at the clock a second and the time one look takes (look_us) show what the wait costs.
// Each wait follows a key read, as each of the game's does (a frame polls the keyboard first).
// bench/delay_under_load.sh runs it with and without other cores kept busy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "host/run/rest_through.h"
#include "host/run/windowed_game_host.h"
#include "state/delay.h"
#include "state/game.h"

namespace crunchlet {
namespace {

constexpr double kTickSeconds = 65536.0 / 1193180.0;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The window's host, counting its looks at the clock.
class CountingHost : public WindowedGameHost {
 public:
  using WindowedGameHost::WindowedGameHost;
  Nanos observeClock() override {
    ++looks;
    return WindowedGameHost::observeClock();
  }
  long looks = 0;
};

void windowedDelay(benchmark::State& state) {
  LiveRun run([] {});
  CountingHost host(run);
  DelayCalibration calibration;
  restThrough(host, run.clock, delay(host.machine(), calibration, 1));

  const int n = static_cast<int>(state.range(0));
  double total = 0.0;
  double cpu = 0.0;
  host.looks = 0;
  for (auto _ : state) {
    finishNow(host.machine().pollKey());
    const double cpuStart = threadSeconds();
    auto start = std::chrono::steady_clock::now();
    restThrough(host, run.clock, delay(host.machine(), calibration, n));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += threadSeconds() - cpuStart;
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double expected = n * kTickSeconds / 54.0;
  state.counters["error_percent"] =
      100.0 * (total / static_cast<double>(state.iterations()) - expected) / expected;
  state.counters["loops_per_tick"] = static_cast<double>(calibration.loopsPerTick);
  state.counters["cpu_percent"] = 100.0 * cpu / total;
  state.counters["looks_per_s"] = static_cast<double>(host.looks) / total;
  state.counters["look_us"] = 1e6 * total / static_cast<double>(host.looks);
}

BENCHMARK(windowedDelay)
    ->Arg(5)
    ->Arg(12)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);

}  // namespace
}  // namespace crunchlet
