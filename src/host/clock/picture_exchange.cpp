// The hand-over of pictures from the game thread to the window thread.
#include "host/clock/picture_exchange.h"

#include <limits>

namespace crunchlet {

std::uint64_t PictureExchange::publish(const Picture& picture, bool answersKey) {
  std::uint64_t serial;
  bool wake;
  {
    std::lock_guard lock(mutex_);
    picture_ = picture;
    serial = ++publishedSerial_;
    // This picture meets the request: with the largest time stored, asked() stays false until the
    // window calls ask() again.
    wantedFrom_.store(std::numeric_limits<Nanos>::max(), std::memory_order_release);
    wake = !windowLooks_ || answersKey;
    windowLooks_ = true;
    answerWaits_ = answerWaits_ || answersKey;
  }
  // Called with the lock released, so the callback may itself use the exchange without deadlocking
  // on mutex_.
  if (wake) onPublished_();
  return serial;
}

bool PictureExchange::isShown(std::uint64_t serial) {
  std::lock_guard lock(mutex_);
  return shownSerial_ >= serial;
}

std::optional<std::uint64_t> PictureExchange::takeNewer(Picture& into) {
  std::lock_guard lock(mutex_);
  // Cleared under the lock that publish() takes, so a picture handed over just after an empty look
  // sees false and wakes the window.
  windowLooks_ = publishedSerial_ != takenSerial_;
  if (!windowLooks_) return std::nullopt;
  into = picture_;
  // Pictures in between are skipped: with 3 taken and 5 published, 5 is taken and 4 is never
  // shown.
  takenSerial_ = publishedSerial_;
  answerWaits_ = false;
  return takenSerial_;
}

bool PictureExchange::hasNewer() {
  std::lock_guard lock(mutex_);
  return publishedSerial_ != takenSerial_;
}

bool PictureExchange::answerWaits() {
  std::lock_guard lock(mutex_);
  return answerWaits_;
}

void PictureExchange::shown(std::uint64_t serial) {
  {
    std::lock_guard lock(mutex_);
    shownSerial_ = serial;
  }
  shownChanged_.notify_all();
}

}  // namespace crunchlet
