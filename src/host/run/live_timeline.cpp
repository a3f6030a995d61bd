// Moving a game played in real time along its timeline, and handing it back to its host.
#include "host/run/live_timeline.h"

#include <utility>

namespace crunchlet {

// Moves a running game back and forth by asking the timeline for a landing, then setting the run's
// clock and the host to it. Scrubs and single moves share that path through show(): a scrub shows
// landings as its passes reach them and keeps just the last when it stops, while a single move
// keeps its landing at once. The pause state is held meanwhile. Moves forward read the player, so
// watch() must come before them.
LiveTimeline::LiveTimeline(Timeline& timeline, PacedGameHost& host, PauseState& pause,
                           RunClock& clock)
    : timeline_(timeline), host_(host), pause_(pause), clock_(clock) {
  afterResume();
}

void LiveTimeline::watch(ScriptPlayer& player) {
  player_ = &player;
  timeline_.follow(player.script());
}

void LiveTimeline::afterResume() {
  if (host_.standsBeforeRead()) {
    timeline_.standsBeforeRead(host_.machine().keyboardReads() + 1, host_.gameTime());
  }
  // Just asks for the stop: a later call finds the game standing before that read and tells the
  // timeline so above.
  if (timeline_.snapshotDue(host_.gameTime())) host_.handBackBeforeNextRead();
}

void LiveTimeline::scrub(int pace, Nanos now) {
  if (pace > 0 && !replaying()) return;
  // A new pace in the same direction keeps the hold and counts afresh from here, so going from 4
  // to 16 does not stretch time already scrubbed.
  if (pace_ != 0 && (pace_ < 0) != (pace < 0)) stopScrub();
  if (pace_ == 0) pause_.holdForTimeline(true);
  pace_ = pace;
  scrubFromWall_ = now;
  scrubFromTime_ = host_.gameTime();
  rewoundAsFar_ = false;
}

void LiveTimeline::scrubOn(Nanos now) {
  if (pace_ == 0) return;
  // Counted from the scrub's start, so uneven passes add no drift: from 10 s, half a second at
  // pace 4 gives 12 s, at -1 gives 9.5 s.
  const Nanos to = scrubFromTime_ + pace_ * (now - scrubFromWall_);
  if (pace_ < 0) {
    const std::optional<Nanos> earliest = timeline_.earliest(false);
    rewoundAsFar_ = earliest && to < *earliest;
    const std::optional<Timeline::Landing> landing = timeline_.back(to, false);
    if (landing && landing != shown_) show(*landing);
    return;
  }
  if (host_.gameTime() < to) {
    show(timeline_.on(host_.gameTime(), player_->linesDone(), {.atTime = to}));
  }
  if (shown_ && (shown_->read >= lastRead() || shown_->waitsForKey)) stopScrub();
}

void LiveTimeline::stopScrub() {
  if (pace_ == 0) return;
  pace_ = 0;
  rewoundAsFar_ = false;
  if (shown_) timeline_.keep(*std::exchange(shown_, std::nullopt));
  pause_.holdForTimeline(false);
}

template <typename Move>
bool LiveTimeline::moveAndKeep(Move move) {
  // Comes before the hold below, since it releases the scrub's own.
  stopScrub();
  // The sound thread reads the tones and the clock apart: both change while it is silent.
  pause_.holdForTimeline(true);
  const std::optional<Timeline::Landing> landing = move();
  if (landing) {
    show(*landing);
    timeline_.keep(*landing);
    // Already kept; left set, the next stopScrub() would keep this old landing again.
    shown_.reset();
  }
  pause_.holdForTimeline(false);
  return landing.has_value();
}

bool LiveTimeline::step() {
  if (!replaying()) return false;
  // With 7 reads counted, a game standing before read 8 goes to 9, one within read 7 to 8.
  const long next = host_.machine().keyboardReads() + (host_.standsBeforeRead() ? 2 : 1);
  return moveAndKeep([&]() -> std::optional<Timeline::Landing> {
    return timeline_.on(host_.gameTime(), player_->linesDone(), {.beforeRead = next});
  });
}

bool LiveTimeline::seekBy(Nanos span) {
  if (span > 0 && !replaying()) return false;
  return moveAndKeep([&]() -> std::optional<Timeline::Landing> {
    const Nanos to = host_.gameTime() + span;
    if (span < 0) return timeline_.back(to, true);
    return timeline_.on(host_.gameTime(), player_->linesDone(), {.atTime = to});
  });
}

bool LiveTimeline::seekTo(long read) {
  if (!replaying()) return false;
  return moveAndKeep([&]() -> std::optional<Timeline::Landing> {
    Timeline::Landing from{.time = host_.gameTime(), .scriptLines = player_->linesDone()};
    // Standing before read 8, a seek to 8 or lower replays from the start; 9 goes on from here.
    if (read <= host_.machine().keyboardReads() + (host_.standsBeforeRead() ? 1 : 0)) {
      const std::optional<Timeline::Landing> start = timeline_.back(0, true);
      if (!start) return std::nullopt;
      from = *start;
    }
    return timeline_.on(from.time, from.scriptLines, {.beforeRead = read});
  });
}

void LiveTimeline::load(const KeyScriptFile& save) {
  // What the replay watched had left to give is given no more.
  if (player_ != nullptr) player_->goBackTo(player_->script().size());
  moveAndKeep([&]() -> std::optional<Timeline::Landing> { return timeline_.load(save); });
}

void LiveTimeline::show(const Timeline::Landing& landing) {
  shown_ = landing;
  // Set before takeOver(), which reads this clock as the moment its game time runs on from.
  clock_.jumpTo(landing.time);
  host_.takeOver(landing.waitsForKey ? Wait::kKeystroke : Wait::kKeyboardRead, landing.time);
  if (player_ != nullptr && timeline_.followsScript()) player_->goBackTo(landing.scriptLines);
}

}  // namespace crunchlet
