// Keeping presents to the display's refresh, and the game's pictures to the presents.
#include "host/hand_over/present_schedule.h"

#include <algorithm>

namespace crunchlet {

std::optional<Nanos> PresentSchedule::nextPresent() const {
  if (!lookForPicture_ && !redraw_) return std::nullopt;
  if (lookForPicture_ && exchange_.answerWaits()) return std::min(nextPresent_, lastEnded_);
  return nextPresent_;
}

// A window that took a picture looks again at its next present, and stops looking once it
// finds none newer, until the game wakes it again.
const Picture* PresentSchedule::due(Nanos now) {
  const std::optional<Nanos> next = nextPresent();
  if (!next || now < *next) return nullptr;
  if (lookForPicture_) {
    std::optional<std::uint64_t> serial = exchange_.takeNewer(shown_);
    if (serial) shownSerial_ = *serial;
    lookForPicture_ = serial.has_value();
    if (!serial && !redraw_) return nullptr;
  }
  redraw_ = false;
  return &shown_;
}

// Showing waits for the refresh where the display allows it; elsewhere pictures keep to the
// refresh rate by the clock, on a grid that a late present or an answer shown early starts
// again.
void PresentSchedule::presented(Nanos started, Nanos ended, DisplayPace pace, Nanos runNow) {
  exchange_.shown(shownSerial_);
  lastEnded_ = ended;
  const Nanos period = pace.framePeriod;
  const Nanos late = started - nextPresent_;
  if (pace.waitsForRefresh) {
    nextPresent_ = ended + period / 2;
  } else {
    nextPresent_ = late >= 0 && late < period ? nextPresent_ + period : started + period;
  }
  // The game looks for the request on the run's clock, which stands still while paused.
  exchange_.ask(runNow + (nextPresent_ - kPictureLead - ended));
}

}  // namespace crunchlet
