// How long Delay(n) lasts on the window's host, whose clock looks give up the processor for a
// moment, against n/54 of a clock tick. The error counter is in per cent; each repetition
// calibrates afresh, as each run of the game does. The shortest game delay, 5, shows the loop's
// resolution: a wait ends up to two loops (some 0.2 ms) short of the exact share of a tick.
#include <benchmark/benchmark.h>

#include <chrono>

#include "host/window/windowed_game_host.h"
#include "state/delay.h"
#include "state/game.h"

namespace crunchlet {
namespace {

constexpr double kTickSeconds = 65536.0 / 1193180.0;

void windowedDelay(benchmark::State& state) {
  PictureExchange exchange([] {});
  RunClock clock;
  WindowedGameHost host(exchange, clock);
  DelayCalibration calibration;
  delay(host.machine(), calibration, 1);

  const int n = static_cast<int>(state.range(0));
  double total = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    delay(host.machine(), calibration, n);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double expected = n * kTickSeconds / 54.0;
  state.counters["error_percent"] =
      100.0 * (total / static_cast<double>(state.iterations()) - expected) / expected;
  state.counters["loops_per_tick"] = static_cast<double>(calibration.loopsPerTick);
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
