// Keeping presents to the display's refresh, and the game's pictures to the presents.
#include "host/clock/present_schedule.h"

namespace crunchlet {

std::optional<Nanos> PresentSchedule::nextPresent() const {
  if (!lookForPicture_ && !redraw_) return std::nullopt;
  return nextPresent_;
}

// A window that took a picture looks again at its next present, and stops looking once it
// finds none newer, until the game wakes it again.
const Picture* PresentSchedule::due(Nanos now) {
  if (!nextPresent() || now < nextPresent_) return nullptr;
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
// refresh rate by the clock, on a grid that a late present starts again.
void PresentSchedule::presented(Nanos started, Nanos ended, DisplayPace pace, Nanos runNow) {
  exchange_.shown(shownSerial_);
  const Nanos period = pace.framePeriod;
  if (pace.waitsForRefresh) {
    nextPresent_ = ended + period / 2;
  } else {
    nextPresent_ = started - nextPresent_ < period ? nextPresent_ + period : started + period;
  }
  // The game looks for the request on the run's clock, which stands still while paused.
  exchange_.ask(runNow + (nextPresent_ - kPictureLead - ended));
}

}  // namespace crunchlet
