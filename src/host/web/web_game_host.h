// The host the game runs on in a browser tab.
#pragma once

#include "host/clock/run_clock.h"
#include "host/hand_over/picture_exchange.h"
#include "host/input/player_keys.h"
#include "host/run/paced_game_host.h"
#include "host/timeline/timeline.h"

namespace crunchlet {

// The most of an animation frame the game keeps the tab's thread for, when it could go on
// without a rest: half a frame at 60 a second, the rest of it the page's to draw and take keys.
inline constexpr Nanos kPageFrameShare = 8'000'000;

// The game's side of the page on the tab's one thread: the paced driver with the page's rests,
// the keyboard's own repeat typed on the machine's clock, and the keys read kept in the
// game's timeline, which keeps them in the page's log. Where it would
// rest, the game hands the thread back, and the browser draws, plays and takes keys until the
// page's next frame lets the game go on (WebSession::advance).
class WebGameHost final : public PacedGameHost {
 public:
  WebGameHost(PictureExchange& exchange, const RunClock& clock, PlayerKeys& keys);

  // Set before the game starts.
  void keepKeysIn(Timeline& timeline) { timeline_ = &timeline; }

  void keystrokeRead(long readNumber, Keystroke key) override;
  void fastKeyRepeatRequested() override { keys_.repeat().setTiming(kFastestRepeat); }

 private:
  // The repeats are typed on the machine's clock, so that they stand still with it in a pause.
  void typeDueKeys() override;

  const RunClock& clock_;
  PlayerKeys& keys_;
  Timeline* timeline_ = nullptr;
};

}  // namespace crunchlet
