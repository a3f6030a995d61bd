// The game thread's host in the window: paced clock looks, pictures handed over, quitting.
#include "host/run/windowed_game_host.h"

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
  if (workedSinceLook_) {
    workedSinceLook_ = false;
    publishIfChanged();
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

void WindowedGameHost::awaitKeystroke() {
  pacer_.otherWork();
  leaveIfStopped();
  publishIfAsked();
  machine_.keyboard().awaitKey(screenHandedOver() ? kRestWithScreenHandedOver : kRestBeforeKeyLook);
}

// A read ends what the game drew before it, as the first look after other work does.
void WindowedGameHost::beforeKeyboardRead(long readNumber) {
  otherWork();
  {
    const std::lock_guard<std::mutex> lock(readLock_);
    readPlace_.enter(readNumber);
  }
  leaveIfStopped();
  publishIfChanged();
  if (player_ != nullptr) player_->beforeRead(readNumber, machine_);
}

void WindowedGameHost::keystrokeRead(long readNumber, Keystroke key) {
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

std::uint64_t WindowedGameHost::publishIfChanged() {
  if (!screenHandedOver()) {
    const Screen& screen = machine_.screen();
    published_.pixels = screen.pixels();
    published_.palette = screen.palette();
    publishedSerial_ = exchange_.publish(published_);
  }
  return publishedSerial_;
}

bool WindowedGameHost::screenHandedOver() const {
  const Screen& screen = machine_.screen();
  return publishedSerial_ != 0 && published_.pixels == screen.pixels() &&
         published_.palette == screen.palette();
}

}  // namespace crunchlet
