// The screen handed over only when it changed.
#include "host/hand_over/screen_hand_over.h"

namespace crunchlet {

// An unchanged screen gets the earlier serial back, so isShown() can still answer for it.
std::uint64_t ScreenHandOver::handOver(const Screen& screen, bool answersKey) {
  if (!handedOver(screen)) {
    published_.pixels = screen.pixels();
    published_.palette = screen.palette();
    publishedSerial_ = exchange_.publish(published_, answersKey);
  }
  return publishedSerial_;
}

bool ScreenHandOver::handedOver(const Screen& screen) const {
  // Serial 0 means nothing was handed over yet, so even a blank first screen goes out.
  return publishedSerial_ != 0 && published_.pixels == screen.pixels() &&
         published_.palette == screen.palette();
}

}  // namespace crunchlet
