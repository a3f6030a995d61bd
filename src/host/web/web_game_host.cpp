// The game's host in a browser tab: paced looks that hand the thread back to the browser.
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

// The longest the game keeps the thread between hand-backs while it reads keys and never
// waits.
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

// The look is taken in two halves: what it does before its rest here, the rest itself as the
// browser's time, and the look's return once the page wakes the game.
bool WebGameHost::answersAtOnce(Wait wait) {
  switch (wait) {
    case Wait::kClockLook:
      awaitingKeystroke_ = false;
      lookStartedAt_ = gameTime();
      look_ = pacer_.start(lookStartedAt_);
      readPlace_.leave();
      leaveIfStopped();
      pushDueRepeats();
      if (workedSinceLook_) {
        workedSinceLook_ = false;
        publishIfChanged();
      } else {
        publishIfAsked();
      }
      restedForLook_ = !restUntil(look_.due);
      // A paused game does not even look: a wait that counts its looks counts none of the pause.
      return !restedForLook_ && (!clock_.paused() || handBack(0));
    case Wait::kKeystroke:
      awaitingKeystroke_ = true;
      pacer_.otherWork();
      leaveIfStopped();
      pushDueRepeats();
      publishIfAsked();
      return handBack(screenHandedOver() ? kRestWithScreenHandedOver : kRestBeforeKeyLook);
    case Wait::kPresentedPicture: {
      otherWork();
      readPlace_.leave();
      const std::uint64_t serial = publishIfChanged();
      if (exchange_.isShown(serial)) return true;
      leaveIfStopped();
      awaitedPicture_ = serial;
      return handBack(kRestForShownPicture);
    }
    case Wait::kKeyboardRead:
      // A script's keys can keep the game reading for seconds with no other wait (a menu that
      // takes key after key): the browser gets the thread back at least this often meanwhile.
      return clock_.now() - resumedAt_ < kLongestHold || handBack(0);
  }
  return true;
}

Nanos WebGameHost::observeClock() {
  resumed();
  if (restedForLook_) timedRest_.woke(clock_.now(), look_.due);
  gameTimeAtReturn_ = std::max(look_.due, lookStartedAt_);
  clockAtReturn_ = clock_.now();
  pacer_.returned(gameTimeAtReturn_);
  return look_.sees;
}

void WebGameHost::awaitKeystroke() {
  resumed();
}

void WebGameHost::beforeKeyboardRead(long readNumber) {
  resumed();
  awaitingKeystroke_ = false;
  otherWork();
  readPlace_.enter(readNumber);
  leaveIfStopped();
  publishIfChanged();
  if (player_ != nullptr) player_->beforeRead(readNumber, machine_);
}

void WebGameHost::keystrokeRead(long readNumber, Keystroke key) {
  readPlace_.leave();
  if (log_ != nullptr) log_->record(readNumber, key);
}

void WebGameHost::awaitPresentedPicture() {
  awaitedPicture_.reset();
  resumed();
}

bool WebGameHost::mayGoOn() const {
  if (stopped_) return true;
  // The page shows pictures whether the game is paused or not.
  if (awaitedPicture_) return exchange_.isShown(*awaitedPicture_);
  return !clock_.paused() && clock_.now() >= restUntil_;
}

Nanos WebGameHost::restLeft() const {
  if (stopped_) return 0;
  if (awaitedPicture_) return kRestForShownPicture;
  if (clock_.paused()) return kRestWhilePaused;
  return std::max<Nanos>(restUntil_ - clock_.now(), 0);
}

bool WebGameHost::handBack(Nanos rest) {
  restUntil_ = clock_.now() + rest;
  waiting_ = true;
  return false;
}

// A game that handed the thread back and was stopped meanwhile leaves from the wait.
void WebGameHost::resumed() {
  if (!waiting_) return;
  waiting_ = false;
  resumedAt_ = clock_.now();
  leaveIfStopped();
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
bool WebGameHost::restUntil(Nanos time) {
  const Nanos ahead = timedRest_.aimFor(time) - clock_.now();
  if (ahead < kShortestRest) return true;
  return handBack(ahead);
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
