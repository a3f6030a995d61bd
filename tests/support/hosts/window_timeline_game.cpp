/*
 * Sets up a game, its timeline and its live timeline, each built on the one before, then steps
 * them pass by pass on the test's clock. playTo types one key for each read and leaves the
 * stepping to toNextRead, which presents at the end of every pass.
 */
#include "support/hosts/window_timeline_game.h"

#include <gtest/gtest.h>

namespace crunchlet::test_support {

WindowTimelineGame::WindowTimelineGame(const std::filesystem::path& recordTo,
                                       std::optional<KeyScript> replay)
    : recorder(recordTo.string(), false) {
  if (replay) {
    player.emplace(std::move(*replay), [](const Pixels&, const Palette&, const std::string&) {});
    host.playScript(*player);
  }
  // Asked for before the game is built, so the request already stands whenever the game first
  // runs.
  host.handBackBeforeNextRead();
  game.emplace(host.machine(), *state);
  timeline.emplace(*game, host.machine(), Fixes{});
  timeline->keepIn(recorder);
  host.keepKeysIn(*timeline);
  host.recordInto(recorder);
  live.emplace(*timeline, host, pause, clock);
  if (player) live->watch(*player);
}

bool WindowTimelineGame::present() {
  const std::optional<std::uint64_t> serial = run.exchange.takeNewer(taken);
  if (serial) run.exchange.shown(*serial);
  return serial.has_value();
}

void WindowTimelineGame::toNextRead() {
  for (;;) {
    ASSERT_FALSE(game->ended());
    host.handBackBeforeNextRead();
    // The host is asked again after the rest: a pass in which it still may not go on skips the
    // resume.
    if (!host.mayGoOn()) clock.restUntil(clock.now() + host.restLeft());
    if (host.mayGoOn()) game->resume();
    live->afterResume();
    present();
    if (host.standsBeforeRead()) return;
  }
}

// From read 1 with `until` 4, the pictures at reads 1, 2 and 3 are noted, but not the one at 4.
void WindowTimelineGame::playTo(long until, const std::function<Keystroke(long read)>& keyFor) {
  while (read() < until) {
    shown[read()] = picture();
    host.machine().keyboard().push(keyFor(read()));
    // An ASSERT in toNextRead returns only from toNextRead, so the loop has to stop itself here.
    ASSERT_NO_FATAL_FAILURE(toNextRead());
  }
}

}  // namespace crunchlet::test_support
