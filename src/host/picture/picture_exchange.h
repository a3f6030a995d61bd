// A screen's picture and the exchange that passes it from the game thread to the window.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/screen.h"
#include "platform/tone_queue.h"

namespace crunchlet {

struct Picture {
  Pixels pixels{};
  Palette palette{};
  friend bool operator==(const Picture&, const Picture&) = default;
};

// Passes pictures from the game thread to the window. The window wants a first picture from
// the start and, once it has shown one, asks for the next from a moment before its next
// present is due; the game thread hands one over at its first look at the clock from then on if
// the screen has changed, so the window shows a picture no older than that moment. Each
// hand-over is a copy under the lock, so neither side ever sees the other's half-made picture
// and neither waits for the other's work. Closing the exchange tells the game thread to leave.
class PictureExchange {
 public:
  // `onPublished` wakes the window; it is called on the game thread.
  explicit PictureExchange(std::function<void()> onPublished)
      : onPublished_(std::move(onPublished)) {}

  // Game thread.
  // Whether the window wants a picture at `now` on the run's clock.
  bool asked(Nanos now) const { return now >= wantedFrom_.load(std::memory_order_acquire); }
  // Returns the picture's serial number, counted from 1.
  std::uint64_t publish(const Picture& picture);
  // Waits until a picture at least as new as `serial` has been shown; false when closed.
  bool awaitShown(std::uint64_t serial);
  bool closed() const { return closed_.load(std::memory_order_acquire); }

  // Window thread.
  // Wants the next picture from `from` on the run's clock on.
  void ask(Nanos from) { wantedFrom_.store(from, std::memory_order_release); }
  // Copies the newest picture into `into` when it is newer than the last one taken.
  std::optional<std::uint64_t> takeNewer(Picture& into);
  void shown(std::uint64_t serial);
  void close();

 private:
  std::function<void()> onPublished_;
  std::mutex mutex_;
  std::condition_variable shownChanged_;
  Picture picture_;
  std::uint64_t publishedSerial_ = 0;
  std::uint64_t takenSerial_ = 0;
  std::uint64_t shownSerial_ = 0;
  std::atomic<Nanos> wantedFrom_{0};
  std::atomic<bool> closed_{false};
};

}  // namespace crunchlet
