// A screen's picture and the exchange that passes it from the game to the window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "machine/clock.h"
#include "machine/screen.h"

namespace crunchlet {

struct Picture {
  Pixels pixels{};
  Palette palette{};
  friend bool operator==(const Picture&, const Picture&) = default;
};

// Passes pictures from the game to the window (or the page) on the one thread both run on,
// while the game has handed it back. The game hands over its screen
// where it has drawn a whole picture (the first look at the clock after a read or a tone, a
// keyboard read) if it changed, and the window takes the newest at its present. A window that
// took a picture looks again at its next present by itself, for a game that draws one picture
// is likely to draw the next; only once it has found none newer does the next picture wake it.
// The window also asks for a picture from a moment before its next present is due: the game
// thread then hands over the screen at its first look at the clock from that moment if it
// changed, whatever it was doing. A picture in which the game answers a key is shown as soon as
// it is handed over, not at the next present. Each hand-over is a copy, so the window never
// shows a picture the game is still drawing when it hands the thread back mid-way.
class PictureExchange {
 public:
  // `onPublished` wakes the window; it is called as the game hands a picture over.
  explicit PictureExchange(std::function<void()> onPublished)
      : onPublished_(std::move(onPublished)) {}

  // The game's side.
  // Whether the window wants a picture at `now` on the run's clock.
  bool asked(Nanos now) const { return now >= wantedFrom_; }
  // Returns the picture's serial number, counted from 1. Wakes the window unless it looks by
  // itself; a picture that answers a key wakes it anyway, to be shown at once.
  std::uint64_t publish(const Picture& picture, bool answersKey = false);
  // Whether a picture at least as new as `serial` has been shown.
  bool isShown(std::uint64_t serial) const { return shownSerial_ >= serial; }

  // The window's side.
  // Wants the next picture from `from` on the run's clock on.
  void ask(Nanos from) { wantedFrom_ = from; }
  // Copies the newest picture into `into` when it is newer than the last one taken; the window
  // then looks again at its next present. When there is none, the next picture wakes it.
  std::optional<std::uint64_t> takeNewer(Picture& into);
  // Whether a picture newer than the last one taken waits.
  bool hasNewer() const { return publishedSerial_ != takenSerial_; }
  // Whether the picture waiting answers a key (or one handed over after it, which shows the
  // answer too).
  bool answerWaits() const { return answerWaits_; }
  void shown(std::uint64_t serial) { shownSerial_ = serial; }

 private:
  std::function<void()> onPublished_;
  Picture picture_;
  std::uint64_t publishedSerial_ = 0;
  std::uint64_t takenSerial_ = 0;
  std::uint64_t shownSerial_ = 0;
  bool windowLooks_ = false;  // at its next present, without being woken
  bool answerWaits_ = false;
  Nanos wantedFrom_ = 0;
};

}  // namespace crunchlet
