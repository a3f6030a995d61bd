#include "host/window/windowed_game_host.h"

#include <chrono>
#include <thread>

#include "platform/errors.h"

namespace crunchlet {

namespace {

// Every wait of the game spins on the clock. Giving up the processor for a moment before each
// look keeps a waiting game from burning a core; the moment is fixed, so the iterations the
// delay loop calibrates stay alike and its waits stay accurate. At 80 µs a tick still holds
// about 400 of them, enough for the shortest frame delay, while a level in play costs the game
// thread some 7 % of a core instead of the 11 % that 30 µs cost.
constexpr auto kPauseBeforeLook = std::chrono::microseconds(80);

// A wait for a key spins on nothing that is counted, so it can rest long enough to cost
// nothing while a key still reaches the game at once.
constexpr auto kRestBeforeKeyLook = std::chrono::milliseconds(2);

// How often a still screen is compared with the last picture handed over: often enough for
// the next frame, rarely enough to cost nothing.
constexpr Nanos kLookInterval = 2'000'000;

}  // namespace

Nanos WindowedGameHost::observeClock() {
  leaveIfClosed();
  publishIfAsked();
  std::this_thread::sleep_for(kPauseBeforeLook);
  return clock_.now();
}

void WindowedGameHost::awaitKeystroke() {
  leaveIfClosed();
  publishIfAsked();
  std::this_thread::sleep_for(kRestBeforeKeyLook);
}

void WindowedGameHost::beforeKeyboardRead(long readNumber) {
  leaveIfClosed();
  publishIfAsked();
  if (player_ != nullptr) player_->beforeRead(readNumber, machine_);
}

void WindowedGameHost::keystrokeRead(long readNumber, Keystroke key) {
  if (recorder_ != nullptr) recorder_->record(readNumber, key);
}

void WindowedGameHost::awaitPresentedPicture() {
  leaveIfClosed();
  if (!exchange_.awaitShown(publishIfChanged())) throw QuitRequested{};
}

void WindowedGameHost::fastKeyRepeatRequested() {
  fastestRepeat_.store(true, std::memory_order_relaxed);
}

void WindowedGameHost::leaveIfClosed() const {
  if (exchange_.closed()) throw QuitRequested{};
}

void WindowedGameHost::publishIfAsked() {
  if (!exchange_.asked()) return;
  Nanos now = clock_.now();
  if (lastLook_ && now - *lastLook_ < kLookInterval) return;
  lastLook_ = now;
  publishIfChanged();
}

std::uint64_t WindowedGameHost::publishIfChanged() {
  const Screen& screen = machine_.screen();
  bool changed = publishedSerial_ == 0 || published_.pixels != screen.pixels() ||
                 published_.palette != screen.palette();
  if (changed) {
    published_.pixels = screen.pixels();
    published_.palette = screen.palette();
    publishedSerial_ = exchange_.publish(published_);
  }
  return publishedSerial_;
}

}  // namespace crunchlet
