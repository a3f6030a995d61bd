// The game's side of the picture exchange: its screen handed over only when it changed.
#pragma once

#include <cstdint>

#include "host/hand_over/picture_exchange.h"
#include "machine/screen.h"

namespace crunchlet {

// Remembers the picture last handed over, so that a screen standing still costs no copy.
class ScreenHandOver {
 public:
  explicit ScreenHandOver(PictureExchange& exchange) : exchange_(exchange) {}

  // The serial of the newest picture handed over, after handing over `screen` if it changed;
  // one that answers a key is shown at once.
  std::uint64_t handOver(const Screen& screen, bool answersKey = false);
  // Whether the picture handed over last is `screen` as it stands.
  bool handedOver(const Screen& screen) const;

 private:
  PictureExchange& exchange_;
  Picture published_;
  std::uint64_t publishedSerial_ = 0;
};

}  // namespace crunchlet
