// A recorded game replayed headless is the regression test and the benchmark: frames per
// second of real time, and how much faster than real time the game runs without a window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "game/run_game.h"
#include "host/headless/headless_host.h"
#include "host/picture/write_screenshot.h"
#include "host/run/run_game_on.h"
#include "host/script/key_script.h"
#include "machine/errors.h"
#include "maze/maze_drawing.h"
#include "palette/colours.h"
#include "palette/lettering.h"
#include "support/bots/level_bot.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

// Two mazes cleared by the level bot, its keys kept as a script without the closing shot.
const KeyScript& twoLevelDemo() {
  static const KeyScript demo = [] {
    Game game;
    test_support::LevelBot bot(game, 2, "unused.png");
    Machine machine(bot);
    bot.machine = &machine;
    try {
      finishNow(runGame(machine, game));
    } catch (const QuitRequested&) {
    }
    std::istringstream text(bot.keyScript());
    KeyScript script = parseKeyScript(text, "two-level demo");
    std::erase_if(script,
                  [](const ScriptLine& line) { return line.action == ScriptAction::kShot; });
    return script;
  }();
  return demo;
}

void BM_ReplayTwoClearedLevels(benchmark::State& state) {
  const KeyScript& demo = twoLevelDemo();
  long reads = 0;
  double virtualSeconds = 0;
  for (auto _ : state) {
    HeadlessHost host(demo, writeScreenshot, "two-level demo");
    benchmark::DoNotOptimize(runGameOn(host.machine()));
    reads += host.machine().keyboardReads();
    virtualSeconds += static_cast<double>(host.observeClock()) / 1e9;
  }
  state.counters["reads_per_s"] =
      benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate);
  state.counters["game_s_per_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayTwoClearedLevels)->Unit(benchmark::kMillisecond);

// The whole game of demos/ at speed 4, as --timedemo plays it; the target is 500,000 play
// frames a second on one core.
void BM_ReplayWholeGame(benchmark::State& state) {
  const KeyScript demo = loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys");
  long frames = 0;
  long reads = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    HeadlessHost host(demo, writeScreenshot, "whole-game.keys");
    const auto game = std::make_unique<Game>();
    benchmark::DoNotOptimize(runGameOn(host.machine(), *game));
    frames += game->state.playFrames;
    reads += host.machine().keyboardReads();
    gameSeconds += static_cast<double>(host.now()) / 1e9;
  }
  state.counters["play_frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["reads_per_s"] =
      benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayWholeGame)->Unit(benchmark::kMillisecond);

void BM_DrawMaze(benchmark::State& state) {
  Screen screen;
  MazeMap map;
  loadMazeMap(map);
  for (auto _ : state) {
    drawMaze(screen, map);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_DrawMaze)->Unit(benchmark::kMicrosecond);

// The title's biggest line: a 321 x 41 scan and a block per lit pixel.
void BM_TitleLettering(benchmark::State& state) {
  test_support::TestMachine test;
  const BlockLetteringStyle style{50, 5, 3, 5, 3, 2, 14, true, 8};
  for (auto _ : state) {
    drawBlockLettering(test.machine, "Crunchlet", style);
    benchmark::DoNotOptimize(test.screen().pixels().data());
  }
}
BENCHMARK(BM_TitleLettering)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crunchlet
