// The real-time hosts' driver: paced looks that hand the thread back to the host's loop.
#include "host/run/paced_game_host.h"

#include <algorithm>
#include <utility>

#include "machine/errors.h"
#include "state/delay.h"

namespace crunchlet {

namespace {

// How often a still screen is compared with the last picture handed over while the host asks
// for one: often enough for the next frame, rarely enough to cost nothing.
constexpr Nanos kLookInterval = 2'000'000;

}  // namespace

// The game's time runs on from where its last look returned by the time its own work has
// taken since, not from the clock's reading: a look that ran on ahead of the clock, or a rest
// the host woke late from, would otherwise shorten or lengthen the frame it ends. The rests
// keep it near the clock: ahead of it they wait, behind it they are skipped until it has
// caught up. Further behind than a tick (the host stalled), it drops the time, as the pacer
// does, rather than race through it.
Nanos PacedGameHost::gameTime() const {
  const Nanos now = clock_.now();
  const Nanos furthestBehind = LookPacer::span(kDelayUnitsPerTick);
  return std::max(gameTimeAtReturn_ + (now - clockAtReturn_), now - furthestBehind);
}

// Every wait of the game spins on the clock; the pacer makes each look rest until it is due,
// so a waiting game costs one rest a period at most. The first look after a read, a tone or a
// picture shown is where the game has drawn what it had to: that picture is handed over at
// once, so that the host's next present shows the newest one whenever it falls. Within a wait
// the game only counts. The look is taken in two halves: what it does before its rest here,
// the rest itself as the host's time, and the look's return once the host resumes the game.
bool PacedGameHost::answersAtOnce(Wait wait) {
  lastWait_ = wait;
  switch (wait) {
    case Wait::kClockLook:
      lookStartedAt_ = gameTime();
      look_ = pacer_.start(lookStartedAt_);
      readPlace_.leave();
      leaveIfStopped();
      typeDueKeys();
      if (workedSinceLook_) {
        workedSinceLook_ = false;
        publishIfChanged(readNumber_ == answerRead_);
      } else {
        publishIfAsked();
      }
      restedForLook_ = !restUntil(look_.due);
      // A paused game does not even look: a wait that counts its looks counts none of the pause.
      // Nor does one whose picture is to be made ahead of it first.
      return !restedForLook_ && ((!clock_.paused() && !pictureWanted_) || handBack(0));
    case Wait::kKeystroke:
      // Nothing is counted or timed by this wait: it is ended by the key.
      pacer_.otherWork();
      leaveIfStopped();
      typeDueKeys();
      publishIfAsked();
      awaitingKey_ = true;
      return handBack(screenHandedOver() ? rests_.withScreenHandedOver : rests_.beforeKeyLook);
    case Wait::kPresentedPicture: {
      otherWork();
      readPlace_.leave();
      const std::optional<std::uint64_t> serial = publishIfChanged();
      if (serial && exchange_.isShown(*serial)) return true;
      leaveIfStopped();
      // A picture made ahead is made and handed over first, and its serial waited for then.
      awaitedPicture_ = serial.value_or(0);
      return handBack(rests_.forShownPicture);
    }
    case Wait::kKeyboardRead:
      // Made ahead, the read's picture is made before it.
      if (picturesAhead_) publishIfChanged();
      if (!std::exchange(handBackBeforeRead_, false) && !pictureWanted_ &&
          clock_.now() - resumedAt_ < rests_.longestHold) {
        return true;
      }
      standsBeforeRead_ = true;
      return handBack(0);
  }
  return true;
}

Nanos PacedGameHost::observeClock() {
  resumed();
  if (restedForLook_) timedRest_.woke(clock_.now(), look_.due);
  gameTimeAtReturn_ = std::max(look_.due, lookStartedAt_);
  clockAtReturn_ = clock_.now();
  pacer_.returned(gameTimeAtReturn_);
  return look_.sees;
}

void PacedGameHost::awaitKeystroke() {
  awaitingKey_ = false;
  resumed();
}

// A read ends what the game drew before it, as the first look after other work does.
void PacedGameHost::beforeKeyboardRead(long readNumber) {
  resumed();
  readNumber_ = readNumber;
  otherWork();
  readPlace_.enter(readNumber);
  leaveIfStopped();
  if (!picturesAhead_) publishIfChanged();
  if (player_ == nullptr) return;
  player_->beforeRead(readNumber, machine_);
  scriptRanOut_ = player_->finished();
}

// The rules act on a key from the frame after the one that read it: what that frame draws
// answers it.
void PacedGameHost::keystrokeRead(long readNumber, Keystroke /*key*/) {
  answerRead_ = readNumber + 1;
  readPlace_.leave();
}

void PacedGameHost::awaitPresentedPicture() {
  awaitedPicture_.reset();
  resumed();
}

bool PacedGameHost::mayGoOn() {
  if (stopped_) return true;
  if (pictureWanted_) return false;
  // Pictures are shown whether the game is paused or not.
  if (awaitedPicture_) return exchange_.isShown(*awaitedPicture_);
  if (clock_.paused()) return false;
  if (awaitingKey_ && machine_.keyboard().size() > 0) return true;
  return clock_.now() >= restUntil_;
}

Nanos PacedGameHost::restLeft() const {
  if (stopped_ || pictureWanted_) return 0;
  if (awaitedPicture_) return rests_.forShownPicture;
  if (clock_.paused()) return rests_.whilePaused;
  return std::max<Nanos>(restUntil_ - clock_.now(), 0);
}

bool PacedGameHost::handBack(Nanos rest) {
  restUntil_ = clock_.now() + rest;
  waiting_ = true;
  return false;
}

void PacedGameHost::takeOver(Wait wait, Nanos time) {
  lastWait_ = wait;
  waiting_ = true;
  standsBeforeRead_ = wait == Wait::kKeyboardRead;
  awaitingKey_ = wait == Wait::kKeystroke;
  awaitedPicture_.reset();
  restUntil_ = clock_.now();
  restedForLook_ = false;
  gameTimeAtReturn_ = time;
  clockAtReturn_ = clock_.now();
  readNumber_ = machine_.keyboardReads();
  answerRead_ = 0;
  readPlace_.enter(readNumber_);
  if (standsBeforeRead_) readPlace_.leave();
  tonesChanged();
  // Where a move landed is shown as it stands (a rewind shows the game's past); made ahead, the
  // picture from there follows before the game goes on.
  handOver_.handOver(machine_.screen());
  if (picturesAhead_) pictureWanted_ = true;
}

// A game that handed the thread back and was stopped meanwhile leaves from the wait.
void PacedGameHost::resumed() {
  if (!waiting_) return;
  waiting_ = false;
  standsBeforeRead_ = false;
  resumedAt_ = clock_.now();
  leaveIfStopped();
}

void PacedGameHost::otherWork() {
  pacer_.otherWork();
  workedSinceLook_ = true;
}

void PacedGameHost::leaveIfStopped() const {
  if (stopped_) throw QuitRequested{};
}

// Aimed early by the recent lateness of the host's rests.
bool PacedGameHost::restUntil(Nanos time) {
  const Nanos ahead = timedRest_.aimFor(time) - clock_.now();
  if (ahead < rests_.shortest) return true;
  return handBack(ahead);
}

void PacedGameHost::publishIfAsked() {
  const Nanos now = clock_.now();
  if (!exchange_.asked(now) || (lastAskedLook_ && now - *lastAskedLook_ < kLookInterval)) return;
  lastAskedLook_ = now;
  // Made ahead, a picture changes with the game's time only where it was cut short by it.
  if (!picturesAhead_ || aheadMovesOn_) publishIfChanged();
}

std::optional<std::uint64_t> PacedGameHost::publishIfChanged(bool answersKey) {
  if (!picturesAhead_) return handOver_.handOver(machine_.screen(), answersKey);
  pictureWanted_ = true;
  return std::nullopt;
}

AheadStart PacedGameHost::aheadStart() const {
  const bool inLook = lastWait_ == Wait::kClockLook;
  return {.pacer = pacer_,
          .look = inLook ? std::optional(look_) : std::nullopt,
          .lookStartedAt = lookStartedAt_,
          .time = gameTime(),
          .atFrameEnd = !inLook,
          .answerRead = answerRead_};
}

void PacedGameHost::handOverAhead(const Screen& screen, bool answersKey, bool movesOn) {
  const std::uint64_t serial = handOver_.handOver(screen, answersKey);
  if (awaitedPicture_) awaitedPicture_ = serial;
  pictureWanted_ = false;
  aheadMovesOn_ = movesOn;
}

bool PacedGameHost::screenHandedOver() const {
  return handOver_.handedOver(machine_.screen());
}

}  // namespace crunchlet
