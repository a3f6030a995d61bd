// Taking and restoring a snapshot of a running game: the whole-game demo stopped in play.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "game/game_run.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"

namespace crunchlet {
namespace {

// Far enough into the demo to be in the middle of a level, its steps deep in a frame.
constexpr long kStopAtRead = 3000;

// The demo's game handed back at read kStopAtRead, ready to be copied.
struct StoppedGame {
  HeadlessHost host{loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys"),
                    [](const Pixels&, const Palette&, const std::string&) {}, "whole-game.keys"};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  std::optional<GameRun> run;
  std::unique_ptr<Snapshot> snapshot = std::make_unique<Snapshot>();

  StoppedGame() {
    host.handBackAt(Wait::kKeyboardRead);
    run.emplace(host.machine(), *game);
    while (host.machine().keyboardReads() < kStopAtRead - 1) run->resume();
  }
  // The bytes a snapshot copies: all of it but the frames' unused room.
  double bytes() const {
    return static_cast<double>(sizeof(Snapshot) - FrameArena::kBytes +
                               snapshot->machine.framesUsed);
  }
};

void BM_SnapshotTake(benchmark::State& state) {
  StoppedGame stopped;
  for (auto _ : state) {
    stopped.run->take(*stopped.snapshot);
    benchmark::DoNotOptimize(stopped.snapshot.get());
  }
  state.counters["bytes"] = stopped.bytes();
  state.counters["frame_bytes"] = static_cast<double>(stopped.snapshot->machine.framesUsed);
}
BENCHMARK(BM_SnapshotTake)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRestore(benchmark::State& state) {
  StoppedGame stopped;
  stopped.run->take(*stopped.snapshot);
  for (auto _ : state) {
    stopped.run->restore(*stopped.snapshot);
    benchmark::DoNotOptimize(stopped.game.get());
  }
  state.counters["bytes"] = stopped.bytes();
}
BENCHMARK(BM_SnapshotRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crunchlet
