// The game's host in a browser tab: the driver's rests as the page's frames keep them.
#include "host/web/web_game_host.h"

#include <optional>

namespace crunchlet {

namespace {

// The page lets the game go on at its animation frames, some 16 ms apart (on its timers while
// the tab is hidden and has no frames). A look due sooner than 4 ms is answered at once, and the
// game runs on a little ahead of the clock; a rest ends at the first frame after it is over,
// late by up to a frame, and aimed early by that lateness (TimedRest) the rests keep the game
// about half a frame ahead of the clock, at the grid's pace. A key is taken at the first frame
// after it came in.
constexpr PacedGameHost::Rests kPageRests{
    .shortest = 4'000'000,
    .beforeKeyLook = 4'000'000,
    .withScreenHandedOver = 16'000'000,
    .whilePaused = 50'000'000,
    .forShownPicture = 4'000'000,
    .longestHold = kPageFrameShare,
};

}  // namespace

WebGameHost::WebGameHost(PictureExchange& exchange, const RunClock& clock, PlayerKeys& keys)
    : PacedGameHost(exchange, clock, kPageRests), clock_(clock), keys_(keys) {}

void WebGameHost::keystrokeRead(long readNumber, Keystroke key) {
  PacedGameHost::keystrokeRead(readNumber, key);
  if (timeline_ != nullptr) timeline_->keyRead(readNumber, key);
}

void WebGameHost::typeDueKeys() {
  keys_.typeRepeatsDue(clock_.now(), machine().keyboard());
}

}  // namespace crunchlet
