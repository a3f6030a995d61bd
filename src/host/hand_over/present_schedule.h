// When the window shows its next picture, and when it asks the game for the one after.
#pragma once

#include <cstdint>
#include <optional>

#include "host/hand_over/picture_exchange.h"
#include "machine/clock.h"

namespace crunchlet {

// How long before a present the next picture is asked for: the game hands it over at its next
// look at the clock (one a Delay unit, one every 2 ms while it waits for a key).
inline constexpr Nanos kPictureLead = 1'500'000;

// How a display takes pictures: at most one a refresh, and whether showing one waits for it.
struct DisplayPace {
  Nanos framePeriod = 0;
  bool waitsForRefresh = false;
};

// The window's side of the picture exchange, timed to the display. A picture is shown only when
// the game has handed over a new one, or the window must be drawn again, and at most once a
// refresh, so a still screen costs next to nothing. A picture that answers a key is shown as
// soon as it comes, and the refreshes' grid starts again from it. Times are on the window's own
// clock, which runs on through a pause; the run's clock is read only to ask the game for a picture.
class PresentSchedule {
 public:
  explicit PresentSchedule(PictureExchange& exchange) : exchange_(exchange) {}

  // The game hands over its screen at its first look at the clock.
  void start() { exchange_.ask(0); }
  // The game woke the window: a newer picture may wait.
  void pictureOffered() { lookForPicture_ = true; }
  // The window must be drawn again, with the picture it shows.
  void redrawNeeded() { redraw_ = true; }

  // When the next present is due, while there may be one to make.
  std::optional<Nanos> nextPresent() const;
  // At `now`: the picture to present, newer from the game or the one shown before where the
  // window must be drawn again; none when nothing is due, or the game had nothing newer.
  const Picture* due(Nanos now);
  // The picture from due() was presented, starting at `started` and ending at `ended`; the
  // game is asked for the next a little before the present after it, on the run's clock
  // that reads `runNow`.
  void presented(Nanos started, Nanos ended, DisplayPace pace, Nanos runNow);

  // The picture the window shows, blank before the first.
  const Picture& shown() const { return shown_; }

 private:
  PictureExchange& exchange_;
  Picture shown_;
  std::uint64_t shownSerial_ = 0;
  bool lookForPicture_ = false;  // at the next present: woken for one, or the last was new
  bool redraw_ = false;
  Nanos nextPresent_ = 0;
  Nanos lastEnded_ = 0;  // the end of the last present, the soonest an answer is shown
};

}  // namespace crunchlet
