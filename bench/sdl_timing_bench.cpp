// How long the waits of play last on the window's host, in wall-clock ms: the rising sweep of a
// caught ghost and the dissolve of a lost life, which hold the game while their tones play, and
// the frame period at each speed against its delay of speedDelay/54 of a clock tick.
#include <benchmark/benchmark.h>

#include <limits>
#include <optional>
#include <vector>

#include "actors/eating.h"
#include "actors/ghosts.h"
#include "actors/lose_life.h"
#include "actors/player.h"
#include "actors/sprites.h"
#include "game/run_game.h"
#include "host/run/rest_through.h"
#include "host/run/windowed_game_host.h"
#include "machine/errors.h"

namespace crunchlet {
namespace {

constexpr double kTickMs = 65536.0 * 1000.0 / 1193180.0;
constexpr double kNanosPerMs = 1e6;

// Stands in for the window: a picture handed over counts as shown at once, and none is asked
// for after the first, so the host does the game's work and no copying for a window.
struct InstantWindow {
  Picture taken;
  LiveRun run{[this] {
    if (auto serial = run.exchange.takeNewer(taken)) run.exchange.shown(*serial);
  }};
};

// Each iteration starts in silence. The time the call holds its caller is the iteration's
// time; the tones it queued last beyond that.
template <typename Call>
void timeToneCall(benchmark::State& state, Machine& machine, const RunClock& clock, Call call) {
  double soundNanos = 0;
  for (auto _ : state) {
    machine.tones().stopAll(clock.now());
    const Nanos start = clock.now();
    call();
    const Nanos returned = clock.now();
    state.SetIterationTime(static_cast<double>(returned - start) / 1e9);
    const Nanos lastEnd =
        machine.tones().tonesBetween(returned, std::numeric_limits<Nanos>::max()).back().end;
    soundNanos += static_cast<double>(lastEnd - start);
  }
  state.counters["sound_ms"] = soundNanos / kNanosPerMs / static_cast<double>(state.iterations());
}

void windowedRisingSweep(benchmark::State& state) {
  InstantWindow window;
  WindowedGameHost host(window.run);
  timeToneCall(state, host.machine(), window.run.clock,
               [&] { restThrough(host, window.run.clock, risingSweep(host.machine())); });
}

void windowedLostLife(benchmark::State& state) {
  InstantWindow window;
  WindowedGameHost host(window.run);
  Machine& machine = host.machine();
  Game game;
  machine.setScreenMode(ScreenMode::kGraphics);
  buildPlayerSprites(machine, game);
  buildGhostSprite(machine, game);
  putPlayerAtStart(machine, game);
  placeGhosts(machine, game);
  // With the last life gone there is no ready pause: the dissolve and the redraw are all.
  timeToneCall(state, machine, window.run.clock, [&] {
    game.state.lives = 0;
    restThrough(host, window.run.clock, loseLife(machine, game));
  });
}

// A whole run: the speed option at the menu and a key each for the title and the ready pause,
// then play until `frames` frame periods are timed or a life is lost (the dissolve and the
// ready pause are no frame's work). A frame reads the keyboard once, so the time between two
// reads is a frame period. Nearly all of a frame's looks at the clock are its delay's, so the
// span from the first to the last look is taken as the wait, and the rest as the frame's work.
class FrameTimingHost : public WindowedGameHost {
 public:
  FrameTimingHost(InstantWindow& window, const Game& game, int speedOption, int frames)
      : WindowedGameHost(window.run),
        clock_(window.run.clock),
        game_(game),
        speedOption_(speedOption),
        frames_(frames) {}

  void beforeKeyboardRead(long readNumber) override {
    if (readNumber == 1) {
      for (const Keystroke key :
           {Keystroke::ofCharacter(static_cast<std::uint8_t>('0' + speedOption_)),
            Keystroke::ofCharacter(key::kSpace), Keystroke::ofCharacter(key::kSpace)}) {
        machine().keyboard().push(key);
      }
    }
    if (keysRead_ == kKeysBeforePlay) timeFrame();
    WindowedGameHost::beforeKeyboardRead(readNumber);
  }

  Nanos observeClock() override {
    const Nanos before = clock_.now();
    const Nanos now = WindowedGameHost::observeClock();
    if (!firstLook_) firstLook_ = before;
    lastLook_ = now;
    return now;
  }

  void keystrokeRead(long readNumber, Keystroke key) override {
    ++keysRead_;
    WindowedGameHost::keystrokeRead(readNumber, key);
  }

  int periodsTimed() const { return static_cast<int>(frameStarts_.size()) - 1; }
  double meanPeriodNanos() const {
    return static_cast<double>(frameStarts_.back() - frameStarts_.front()) / periodsTimed();
  }
  double meanWaitNanos() const { return static_cast<double>(waited_) / periodsTimed(); }

 private:
  static constexpr int kKeysBeforePlay = 3;

  void timeFrame() {
    if (frameStarts_.empty()) livesAtStart_ = game_.state.lives;
    if (game_.state.lives != livesAtStart_) throw QuitRequested{};
    if (!frameStarts_.empty() && firstLook_) waited_ += lastLook_ - *firstLook_;
    firstLook_.reset();
    frameStarts_.push_back(clock_.now());
    if (periodsTimed() == frames_) throw QuitRequested{};
  }

  const RunClock& clock_;
  const Game& game_;
  int speedOption_;
  int frames_;
  int keysRead_ = 0;
  int livesAtStart_ = 0;
  std::vector<Nanos> frameStarts_;
  std::optional<Nanos> firstLook_;
  Nanos lastLook_ = 0;
  Nanos waited_ = 0;
};

constexpr int kFramesPerRun = 60;

// Each iteration is a fresh run, so Delay is calibrated afresh, at the title as always. The CPU
// column is a whole run's, menu and title included.
void windowedFramePeriod(benchmark::State& state) {
  const int speedOption = static_cast<int>(state.range(0));
  double periodNanos = 0;
  double waitNanos = 0;
  double periods = 0;
  int speedDelay = 0;
  for (auto _ : state) {
    InstantWindow window;
    Game game;
    FrameTimingHost host(window, game, speedOption, kFramesPerRun);
    try {
      restThrough(host, window.run.clock, runGame(host.machine(), game));
    } catch (const QuitRequested&) {
    }
    if (host.periodsTimed() < 1) {
      state.SkipWithError("a life was lost before a frame was timed");
      return;
    }
    state.SetIterationTime(host.meanPeriodNanos() / 1e9);
    periodNanos += host.meanPeriodNanos();
    waitNanos += host.meanWaitNanos();
    periods += host.periodsTimed();
    speedDelay = game.state.speedDelay;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double waitMs = waitNanos / iterations / kNanosPerMs;
  state.counters["speed_delay"] = speedDelay;
  state.counters["delay_ms"] = speedDelay * kTickMs / 54.0;
  state.counters["wait_ms"] = waitMs;
  state.counters["work_ms"] = periodNanos / iterations / kNanosPerMs - waitMs;
  state.counters["frames"] = periods / iterations;
}

BENCHMARK(windowedRisingSweep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK(windowedLostLife)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);
BENCHMARK(windowedFramePeriod)
    ->DenseRange(1, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
}  // namespace crunchlet
