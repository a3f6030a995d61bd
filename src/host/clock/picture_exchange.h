// A screen's picture and the exchange that passes it from the game thread to the window.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/clock.h"
#include "platform/screen.h"

namespace crunchlet {

struct Picture {
  Pixels pixels{};
  Palette palette{};
  friend bool operator==(const Picture&, const Picture&) = default;
};

// Passes pictures from the game thread to the window. The game thread hands over its screen
// where it has drawn a whole picture (the first look at the clock after a read or a tone, a
// keyboard read) if it changed, and the window takes the newest at its present. A window that
// took a picture looks again at its next present by itself, for a game that draws one picture
// is likely to draw the next; only once it has found none newer does the next picture wake it.
// The window also asks for a picture from a moment before its next present is due: the game
// thread then hands over the screen at its first look at the clock from that moment if it
// changed, whatever it was doing. A picture in which the game answers a key is shown as soon as
// it is handed over, not at the next present. Each hand-over is a copy under the lock, so
// neither side ever sees the other's half-made picture and neither waits for the other's work.
class PictureExchange {
 public:
  // `onPublished` wakes the window; it is called on the game thread.
  explicit PictureExchange(std::function<void()> onPublished)
      : onPublished_(std::move(onPublished)) {}

  // Game thread.
  // Whether the window wants a picture at `now` on the run's clock.
  bool asked(Nanos now) const { return now >= wantedFrom_.load(std::memory_order_acquire); }
  // Returns the picture's serial number, counted from 1. Wakes the window unless it looks by
  // itself; a picture that answers a key wakes it anyway, to be shown at once.
  std::uint64_t publish(const Picture& picture, bool answersKey = false);
  // Waits until a picture at least as new as `serial` has been shown; false when `stop` (a
  // std::stop_token) is asked for first. A template only so that the browser's build, whose
  // C++ library has no <stop_token> and which never waits here, can take the rest.
  template <class StopToken>
  bool awaitShown(std::uint64_t serial, StopToken stop) {
    std::unique_lock lock(mutex_);
    return shownChanged_.wait(lock, stop, [&] { return shownSerial_ >= serial; });
  }
  // Whether a picture at least as new as `serial` has been shown, without waiting: for a host
  // with one thread, which rests between looks instead.
  bool isShown(std::uint64_t serial);

  // Window thread.
  // Wants the next picture from `from` on the run's clock on.
  void ask(Nanos from) { wantedFrom_.store(from, std::memory_order_release); }
  // Copies the newest picture into `into` when it is newer than the last one taken; the window
  // then looks again at its next present. When there is none, the next picture wakes it.
  std::optional<std::uint64_t> takeNewer(Picture& into);
  // Whether a picture newer than the last one taken waits.
  bool hasNewer();
  // Whether the picture waiting answers a key (or one handed over after it, which shows the
  // answer too).
  bool answerWaits();
  void shown(std::uint64_t serial);

 private:
  std::function<void()> onPublished_;
  std::mutex mutex_;
  std::condition_variable_any shownChanged_;
  Picture picture_;
  std::uint64_t publishedSerial_ = 0;
  std::uint64_t takenSerial_ = 0;
  std::uint64_t shownSerial_ = 0;
  bool windowLooks_ = false;  // at its next present, without being woken
  bool answerWaits_ = false;
  std::atomic<Nanos> wantedFrom_{0};
};

}  // namespace crunchlet
