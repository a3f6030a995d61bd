// A game driven through its timeline as a real-time host's loop drives it, on a virtual clock.
#pragma once

#include <memory>
#include <stdexcept>

#include "game/game_run.h"
#include "host/clock/look_pacer.h"
#include "host/timeline/timeline.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet::test_support {

// The game's own host in a timeline's tests: its looks on the real-time hosts' grid with nothing
// holding them up, the game handed back before every keyboard read for the test to type its
// keys and move along the timeline there, and every key read told to the timeline.
class LoopHost final : public Host {
 public:
  Machine machine{*this};
  Timeline* timeline = nullptr;
  Nanos now = 0;

  // The game goes on from where a move along the timeline left it.
  void takeOver(const Timeline::Landing& landing) {
    now = landing.time;
    pacer_ = LookPacer();
  }

  bool answersAtOnce(Wait wait) override { return wait != Wait::kKeyboardRead; }
  Nanos observeClock() override {
    const LookPacer::Look look = pacer_.start(now);
    now = std::max(now, look.due);
    pacer_.returned(now);
    return look.sees;
  }
  // The test types its keys before the reads: a read that waits for one fails the test
  // instead of hanging it.
  void awaitKeystroke() override { throw std::runtime_error("a read waited for a key"); }
  void beforeKeyboardRead(long) override { pacer_.otherWork(); }
  void keystrokeRead(long readNumber, Keystroke key) override {
    if (timeline != nullptr) timeline->keyRead(readNumber, key);
  }
  void awaitPresentedPicture() override { pacer_.otherWork(); }
  void fastKeyRepeatRequested() override {}
  void tonesChanged() override { pacer_.otherWork(); }

 private:
  LookPacer pacer_;
};

// A game on a LoopHost with its timeline, standing before its first read: the start.
struct TimelineGame {
  explicit TimelineGame(Fixes fixes = {}) : state(std::make_unique<Game>()) {
    state->fixes = fixes;
    run.emplace(host.machine, *state);
    timeline.emplace(*run, host.machine, fixes);
    host.timeline = &*timeline;
    timeline->standsBeforeRead(read(), host.now);
  }
  // The read the game stands before.
  long read() const { return host.machine.keyboardReads() + 1; }
  // Gives the timeline its snapshot if one is due, then plays on to the next read.
  void playToNextRead() {
    timeline->standsBeforeRead(read(), host.now);
    run->resume();
  }
  void type(Keystroke key) { host.machine.keyboard().push(key); }
  void land(const Timeline::Landing& landing) {
    timeline->keep(landing);
    host.takeOver(landing);
  }

  LoopHost host;
  std::unique_ptr<Game> state;
  std::optional<GameRun> run;
  std::optional<Timeline> timeline;
};

}  // namespace crunchlet::test_support
