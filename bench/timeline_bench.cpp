// Moving a game along its timeline: a frame of a rewind, and a seek across the whole-game demo,
// beside the plain replay of the whole game (replay_bench.cpp) in the same run.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/timeline/timeline.h"
#include "support/hosts/loop_host.h"

namespace crunchlet {
namespace {

// A window's refresh: a rewind at play speed goes this much further back at each.
constexpr Nanos kRefresh = kNanosPerSecond / 60;

// The whole-game demo played up to read `until` through its timeline, as a window plays it: its
// keys typed by a player (a game played, rewound from its keys read), or followed as a replay.
struct DemoOnItsTimeline {
  enum class Kind { kPlayed, kReplayed };

  DemoOnItsTimeline(Kind kind, long until)
      : script(loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys")),
        game(fixesOf(script)),
        player(script, [](const Pixels&, const Palette&, const std::string&) {}) {
    if (kind == Kind::kReplayed) game.timeline->follow(script);
    while (game.read() < until && !game.run->ended()) {
      player.beforeRead(game.read(), game.host.machine);
      game.playToNextRead();
    }
  }

  KeyScript script;
  test_support::TimelineGame game;
  ScriptPlayer player;
};

// At play speed, a frame further back at each refresh, from well into the game back through all
// the rewind reaches, and again.
void BM_RewindFrame(benchmark::State& state) {
  DemoOnItsTimeline demo(DemoOnItsTimeline::Kind::kPlayed, 6000);
  Timeline& timeline = *demo.game.timeline;
  const Nanos from = demo.game.host.now;
  const Nanos earliest = timeline.earliest(false).value_or(from);
  Nanos to = from;
  for (auto _ : state) {
    to = to - kRefresh < earliest ? from : to - kRefresh;
    benchmark::DoNotOptimize(timeline.back(to, false));
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["buffer_bytes"] = static_cast<double>(timeline.buffer().bytes());
  state.counters["reach_s"] = static_cast<double>(from - earliest) / kNanosPerSecond;
}
BENCHMARK(BM_RewindFrame)->Unit(benchmark::kMicrosecond);

// From the replay's start to its last read at once, snapshots taken on the way; the way back
// to the start is put back first, untimed.
void BM_SeekOnAcrossTheWholeGame(benchmark::State& state) {
  DemoOnItsTimeline demo(DemoOnItsTimeline::Kind::kReplayed, 1);
  Timeline& timeline = *demo.game.timeline;
  long reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    timeline.keep(timeline.back(0, true).value());
    state.ResumeTiming();
    const Timeline::Landing end = timeline.on(0, 0, {});
    reads += end.read;
    timeline.keep(end);
  }
  state.counters["reads"] = static_cast<double>(reads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SeekOnAcrossTheWholeGame)->Unit(benchmark::kMillisecond);

// From the replay's last read back to a second after its start, played again from the start.
void BM_SeekBackAcrossTheWholeGame(benchmark::State& state) {
  DemoOnItsTimeline demo(DemoOnItsTimeline::Kind::kReplayed, 8433);
  Timeline& timeline = *demo.game.timeline;
  const Nanos start = timeline.earliest(true).value_or(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(timeline.back(start + kNanosPerSecond, true));
  }
}
BENCHMARK(BM_SeekBackAcrossTheWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crunchlet
