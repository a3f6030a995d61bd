// The game's host in a browser tab: paced looks that give the thread back to the browser.
#include "host/web/web_game_host.h"

#include <algorithm>

#include "platform/errors.h"
#include "state/delay.h"

namespace crunchlet {

namespace {

// A browser's timers wake no sooner than a few milliseconds after they are set when they are
// set from a timer, as every rest here is. Looks due sooner than that return at once and the
// game runs on ahead of the clock, a few milliseconds at most; the rest that follows is the
// longer, so the game keeps the grid's pace and yields about every 4 ms.
constexpr Nanos kShortestRest = 4'000'000;

// A wait for a key is ended by the key, which comes in while the thread rests: short rests
// while the page has not been handed the screen yet, longer once nothing will change on it.
constexpr Nanos kRestBeforeKeyLook = 4'000'000;
constexpr Nanos kRestWithScreenHandedOver = 16'000'000;
constexpr Nanos kRestWhilePaused = 50'000'000;
// How long a fade's pass rests between looks whether the page has shown it.
constexpr Nanos kRestForShownPicture = 4'000'000;

// A script's keys can keep the game reading for seconds without a wait (a menu that takes
// key after key); the browser gets the thread back at least this often meanwhile.
constexpr Nanos kLongestHold = 16'000'000;

// As in the window: often enough for the next frame, rarely enough to cost nothing.
constexpr Nanos kLookInterval = 2'000'000;

}  // namespace

// The game's time runs on from where its last look returned by the time its own work has
// taken since, not from the clock's reading: a look that ran on ahead of the clock, or a rest
// the browser woke late from, would otherwise shorten or lengthen the frame it ends. The rests
// keep it near the clock: ahead of it they wait, behind it they are skipped until it has
// caught up. Further behind than a tick (the tab stalled), it drops the time, as the window's
// pacer does, rather than race through it.
Nanos WebGameHost::gameTime() const {
  const Nanos now = clock_.now();
  const Nanos furthestBehind = LookPacer::span(kDelayUnitsPerTick);
  return std::max(gameTimeAtReturn_ + (now - clockAtReturn_), now - furthestBehind);
}

Nanos WebGameHost::observeClock() {
  awaitingKeystroke_ = false;
  const Nanos startedAt = gameTime();
  const LookPacer::Look look = pacer_.start(startedAt);
  readPlace_.leave();
  leaveIfStopped();
  pushDueRepeats();
  if (workedSinceLook_) {
    workedSinceLook_ = false;
    publishIfChanged();
  } else {
    publishIfAsked();
  }
  restUntil(look.due);
  restWhilePaused();
  gameTimeAtReturn_ = std::max(look.due, startedAt);
  clockAtReturn_ = clock_.now();
  pacer_.returned(gameTimeAtReturn_);
  return look.sees;
}

void WebGameHost::awaitKeystroke() {
  awaitingKeystroke_ = true;
  pacer_.otherWork();
  leaveIfStopped();
  pushDueRepeats();
  publishIfAsked();
  rest_(screenHandedOver() ? kRestWithScreenHandedOver : kRestBeforeKeyLook);
  restWhilePaused();
}

void WebGameHost::beforeKeyboardRead(long readNumber) {
  awaitingKeystroke_ = false;
  otherWork();
  readPlace_.enter(readNumber);
  restIfHeldLong();
  leaveIfStopped();
  publishIfChanged();
  if (player_ != nullptr) player_->beforeRead(readNumber, machine_);
}

void WebGameHost::keystrokeRead(long readNumber, Keystroke key) {
  readPlace_.leave();
  if (log_ != nullptr) log_->record(readNumber, key);
}

void WebGameHost::awaitPresentedPicture() {
  otherWork();
  readPlace_.leave();
  const std::uint64_t serial = publishIfChanged();
  while (!exchange_.isShown(serial)) {
    leaveIfStopped();
    rest_(kRestForShownPicture);
  }
}

void WebGameHost::restIfHeldLong() {
  if (clock_.now() - restedAt_ >= kLongestHold) rest_(0);
}

void WebGameHost::otherWork() {
  pacer_.otherWork();
  workedSinceLook_ = true;
}

void WebGameHost::leaveIfStopped() const {
  if (stopped_) throw QuitRequested{};
}

// The repeats are typed on the machine's clock, so that they stand still with it in a pause.
void WebGameHost::pushDueRepeats() {
  while (std::optional<Keystroke> key = repeat_.takeDue(clock_.now()))
    machine_.keyboard().push(*key);
}

// Aimed early by the recent lateness of the browser's timers, as the window's rests are.
void WebGameHost::restUntil(Nanos time) {
  const Nanos ahead = timedRest_.aimFor(time) - clock_.now();
  if (ahead < kShortestRest) return;
  rest_(ahead);
  timedRest_.woke(clock_.now(), time);
}

// A paused game does not even look: a wait that counts its looks counts none of the pause.
void WebGameHost::restWhilePaused() {
  while (clock_.paused()) {
    rest_(kRestWhilePaused);
    leaveIfStopped();
  }
}

void WebGameHost::publishIfAsked() {
  const Nanos now = clock_.now();
  if (!exchange_.asked(now) || now - lastAskedLook_ < kLookInterval) return;
  lastAskedLook_ = now;
  publishIfChanged();
}

std::uint64_t WebGameHost::publishIfChanged() {
  return handOver_.handOver(machine_.screen());
}

bool WebGameHost::screenHandedOver() const {
  return handOver_.handedOver(machine_.screen());
}

}  // namespace crunchlet
