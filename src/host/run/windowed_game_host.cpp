// The game's host in the window: the driver's rests as the window's loop keeps them.
#include "host/run/windowed_game_host.h"

namespace crunchlet {

namespace {

// The window's loop rests to the nanosecond (SDL waits whole milliseconds, the last part of
// one is slept), but each rest is a pass of the loop: a look due sooner than this runs ahead.
// A key is taken as soon as it is typed, so a wait for one rests as long as its other duties
// allow: a screen not handed over yet is looked at often enough for its next frame, one that
// was only for the window's closing. A picture to be shown ends its wait at the present.
constexpr PacedGameHost::Rests kWindowRests{
    .shortest = 2'000'000,
    .beforeKeyLook = 2'000'000,
    .withScreenHandedOver = 20'000'000,
    .whilePaused = 10'000'000,
    .forShownPicture = 20'000'000,
    .longestHold = 16'000'000,
};

}  // namespace

WindowedGameHost::WindowedGameHost(LiveRun& run)
    : PacedGameHost(run.exchange, run.clock, kWindowRests), tones_(run.tones) {}

void WindowedGameHost::keystrokeRead(long readNumber, Keystroke key) {
  PacedGameHost::keystrokeRead(readNumber, key);
  if (timeline_ != nullptr) timeline_->keyRead(readNumber, key);
}

void WindowedGameHost::recordEndHere() {
  if (recorder_ != nullptr) recorder_->recordEnd(endReadNumber());
}

void WindowedGameHost::tonesChanged() {
  tones_.update(machine().tones());
  PacedGameHost::tonesChanged();
}

}  // namespace crunchlet
