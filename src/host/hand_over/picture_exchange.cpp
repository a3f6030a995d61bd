// The hand-over of pictures from the game to the window.
#include "host/hand_over/picture_exchange.h"

#include <limits>

namespace crunchlet {

std::uint64_t PictureExchange::publish(const Picture& picture, bool answersKey) {
  picture_ = picture;
  const std::uint64_t serial = ++publishedSerial_;
  // Uses up the window's request, so asked() stays false until the next ask().
  wantedFrom_ = std::numeric_limits<Nanos>::max();
  // Must read windowLooks_ before the next line sets it.
  const bool wake = !windowLooks_ || answersKey;
  windowLooks_ = true;
  answerWaits_ = answerWaits_ || answersKey;
  if (wake) onPublished_();
  return serial;
}

std::optional<std::uint64_t> PictureExchange::takeNewer(Picture& into) {
  windowLooks_ = publishedSerial_ != takenSerial_;
  if (!windowLooks_) return std::nullopt;
  // Only the newest is kept: with 3 published and 1 taken, picture 2 is skipped and takenSerial_
  // becomes 3.
  into = picture_;
  takenSerial_ = publishedSerial_;
  answerWaits_ = false;
  return takenSerial_;
}

}  // namespace crunchlet
