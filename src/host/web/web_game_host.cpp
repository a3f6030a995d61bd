// The game's host in a browser tab: the driver's rests as the browser's timers keep them.
#include "host/web/web_game_host.h"

#include <optional>

namespace crunchlet {

namespace {

// A browser's timers wake no sooner than a few milliseconds after they are set when they are
// set from a timer, as every rest here is. Looks due sooner than that return at once and the
// game runs on ahead of the clock, a few milliseconds at most; the rest that follows is the
// longer, so the game keeps the grid's pace and yields about every 4 ms. A key is taken at the
// first wake after it came in.
constexpr PacedGameHost::Rests kPageRests{
    .shortest = 4'000'000,
    .beforeKeyLook = 4'000'000,
    .withScreenHandedOver = 16'000'000,
    .whilePaused = 50'000'000,
    .forShownPicture = 4'000'000,
    .longestHold = 16'000'000,
};

}  // namespace

WebGameHost::WebGameHost(PictureExchange& exchange, const RunClock& clock, PlayerKeys& keys)
    : PacedGameHost(exchange, clock, kPageRests), clock_(clock), keys_(keys) {}

void WebGameHost::keystrokeRead(long readNumber, Keystroke key) {
  PacedGameHost::keystrokeRead(readNumber, key);
  if (log_ != nullptr) log_->record(readNumber, key);
}

void WebGameHost::typeDueKeys() {
  keys_.typeRepeatsDue(clock_.now(), machine().keyboard());
}

}  // namespace crunchlet
