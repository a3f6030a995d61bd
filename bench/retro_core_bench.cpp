// The libretro core's own work: a frame of play, and a state taken and put back in the
// instance, as run-ahead does every frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/retro/retro_session.h"
#include "host/script/key_script.h"

namespace crunchlet {
namespace {

// Far enough into the demo to be in the middle of a level.
constexpr int kIntoPlay = 3000;

std::unique_ptr<RetroSession> demoInPlay() {
  auto session = std::make_unique<RetroSession>([](const std::string&) {},
                                                loadKeyScript(CRUNCHLET_DEMOS "/whole-game.keys"));
  for (int frame = 0; frame < kIntoPlay; ++frame) session->playFrame({}, {});
  return session;
}

// A frame of the demo in play: the game's steps up to the frame's end, its picture as colours
// and its sound as samples. Every iteration is the next frame.
void BM_RetroFrame(benchmark::State& state) {
  const std::unique_ptr<RetroSession> session = demoInPlay();
  for (auto _ : state) benchmark::DoNotOptimize(session->playFrame({}, {}));
}
BENCHMARK(BM_RetroFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The state for this instance taken and put back, the demo's game in play.
void BM_RetroStateRoundTrip(benchmark::State& state) {
  const std::unique_ptr<RetroSession> session = demoInPlay();
  std::vector<std::byte> saved(RetroSession::stateSize());
  for (auto _ : state) {
    session->saveState(saved, true);
    benchmark::DoNotOptimize(session->loadState(saved));
  }
}
BENCHMARK(BM_RetroStateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crunchlet
