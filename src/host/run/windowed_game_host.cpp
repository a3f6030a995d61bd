// The game thread's host in the window: paced clock looks, pictures handed over, quitting.
#include "host/run/windowed_game_host.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/errors.h"

namespace crunchlet {

namespace {

// A wait for a key is woken by the key itself and counts nothing, so it rests as long as its
// other duties allow: a screen the window has not been handed yet is looked at often enough
// for its next frame; once it has been, nothing changes on it until the key, and only the
// window's closing has to be noticed soon enough.
constexpr auto kRestBeforeKeyLook = std::chrono::milliseconds(2);
constexpr auto kRestWithScreenHandedOver = std::chrono::milliseconds(20);

// How long a delay's rest goes without looking whether the run has stopped.
constexpr Nanos kLongestRestThroughLooks = 20'000'000;

// How often a paused game looks whether it may go on.
constexpr auto kRestWhilePaused = std::chrono::milliseconds(10);

// How often a still screen is compared with the last picture handed over: often enough for
// the next frame, rarely enough to cost nothing.
constexpr Nanos kLookInterval = 2'000'000;

}  // namespace

// Every wait of the game spins on the clock; the pacer makes each look rest until it is due,
// so a waiting game costs one wake-up a period. The look's own work is part of its rest.
// The first look after a read, a tone or a picture shown is where the game has drawn what it
// had to: that picture is handed over at once, so that the window's next present shows the
// newest one whenever it falls. Within a wait the game only counts.
Nanos WindowedGameHost::observeClock() {
  const LookPacer::Look look = pacer_.start(clock_.now());
  leaveRead();
  leaveIfStopped();
  // A key typed meanwhile is in the machine's buffer for whatever the game does next, and a
  // flush of it (the sweep's) throws it away.
  keys_.handOver(machine_.keyboard());
  if (workedSinceLook_) {
    workedSinceLook_ = false;
    publishIfChanged(readNumber_ == answerRead_);
  } else {
    publishIfAsked();
  }
  rest_.until(clock_, look.due);
  // A paused game does not even look: a wait that counts its looks counts none of the pause.
  while (clock_.paused()) {
    std::this_thread::sleep_for(kRestWhilePaused);
    leaveIfStopped();
  }
  pacer_.returned(clock_.now());
  return look.sees;
}

// A calibrated delay's looks only count, and each would rest until it is due: one rest to the
// last of them keeps the delay as long and spares the game thread a wake-up a period. The
// first look is taken as ever, to hand over what was drawn before the delay; a screen that
// changed unseen (a palette write is no other work) is left to the looks one by one, which
// hand it over when the window asks.
bool WindowedGameHost::passUnusedLooks(std::int64_t count) {
  if (count < 2 || (!workedSinceLook_ && !screenHandedOver())) return false;
  observeClock();
  restThroughLooks(pacer_.skip(count - 1));
  return true;
}

// A pause in the middle of a rest leaves the clock short of where the rest aimed: it rests on.
void WindowedGameHost::restThroughLooks(Nanos due) {
  for (;;) {
    const Nanos slice = std::min(due, clock_.now() + kLongestRestThroughLooks);
    rest_.until(clock_, slice);
    leaveIfStopped();
    bool paused = false;
    while (clock_.paused()) {
      paused = true;
      std::this_thread::sleep_for(kRestWhilePaused);
      leaveIfStopped();
    }
    if (slice == due && !paused) break;
  }
  pacer_.returned(clock_.now());
}

void WindowedGameHost::awaitKeystroke() {
  pacer_.otherWork();
  leaveIfStopped();
  publishIfAsked();
  keys_.awaitKey(screenHandedOver() ? kRestWithScreenHandedOver : kRestBeforeKeyLook);
  keys_.handOver(machine_.keyboard());
}

// A read ends what the game drew before it, as the first look after other work does.
void WindowedGameHost::beforeKeyboardRead(long readNumber) {
  readNumber_ = readNumber;
  otherWork();
  {
    const std::lock_guard<std::mutex> lock(readLock_);
    readPlace_.enter(readNumber);
  }
  leaveIfStopped();
  publishIfChanged();
  keys_.handOver(machine_.keyboard());
  if (player_ == nullptr) return;
  player_->beforeRead(readNumber, machine_);
  if (player_->finished() && !scriptRanOut_.exchange(true, std::memory_order_acq_rel)) {
    scriptRanOutCall_();
  }
}

// The rules act on a key from the frame after the one that read it: what that frame draws
// answers it.
void WindowedGameHost::keystrokeRead(long readNumber, Keystroke key) {
  answerRead_ = readNumber + 1;
  const std::lock_guard<std::mutex> lock(readLock_);
  readPlace_.leave();
  if (recorder_ != nullptr) recorder_->record(readNumber, key);
}

void WindowedGameHost::recordEndHere() {
  const std::lock_guard<std::mutex> lock(readLock_);
  if (recorder_ != nullptr) recorder_->recordEnd(readPlace_.endReadNumber());
}

void WindowedGameHost::leaveRead() {
  const std::lock_guard<std::mutex> lock(readLock_);
  readPlace_.leave();
}

void WindowedGameHost::awaitPresentedPicture() {
  otherWork();
  leaveRead();
  leaveIfStopped();
  if (!exchange_.awaitShown(publishIfChanged(), stop_)) throw QuitRequested{};
}

void WindowedGameHost::tonesChanged() {
  tones_.update(machine_.tones());
  otherWork();
}

void WindowedGameHost::fastKeyRepeatRequested() {
  fastestRepeat_.store(true, std::memory_order_relaxed);
}

void WindowedGameHost::otherWork() {
  pacer_.otherWork();
  workedSinceLook_ = true;
}

void WindowedGameHost::leaveIfStopped() const {
  if (stop_.stop_requested()) throw QuitRequested{};
}

void WindowedGameHost::publishIfAsked() {
  Nanos now = clock_.now();
  if (!exchange_.asked(now)) return;
  if (lastLook_ && now - *lastLook_ < kLookInterval) return;
  lastLook_ = now;
  publishIfChanged();
}

std::uint64_t WindowedGameHost::publishIfChanged(bool answersKey) {
  return handOver_.handOver(machine_.screen(), answersKey);
}

bool WindowedGameHost::screenHandedOver() const {
  return handOver_.handedOver(machine_.screen());
}

}  // namespace crunchlet
