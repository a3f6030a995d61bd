// The timeline of a game played in real time, as the host's loop moves it.
#pragma once

#include <optional>
#include <string>

#include "host/clock/pause_state.h"
#include "host/clock/run_clock.h"
#include "host/run/paced_game_host.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/timeline/timeline.h"
#include "machine/clock.h"

namespace crunchlet {

// A game's timeline in a host that plays it in real time from a loop of its own (the window's,
// and the page's after it): snapshots taken as the game is played, a rewind that runs it back
// at play speed while its key is held, a replay being watched stepped, sought and
// fast-forwarded, and quick saves and loads. While it scrubs (rewinds or fast-forwards) the
// timeline moves the game itself: the run's clock stands still, the sound with it, and the
// host's loop must not resume the game. Wherever a move lands the host takes the game over, its
// clock set to the game's time there.
class LiveTimeline {
 public:
  // A scrub's pace: back at play speed, on at four and sixteen times it.
  static constexpr int kBack = -1;
  static constexpr int kFaster = 4;
  static constexpr int kFastest = 16;

  // The game on `host` must have handed the thread back before its first read (its host asked
  // to, handBackBeforeNextRead): it is the start the timeline goes back to.
  LiveTimeline(Timeline& timeline, PacedGameHost& host, PauseState& pause, RunClock& clock);

  // The replay `player` plays is being watched (until it runs out, handOver()).
  void watch(ScriptPlayer& player);
  // The replay ran out of lines and the player's keys play on.
  void handOver() { timeline_.handOver(); }
  bool replaying() const { return timeline_.followsScript(); }

  // After each resume of the game by the host's loop: a snapshot where one is due.
  void afterResume();

  // Scrubbing at `pace` (kBack, kFaster, kFastest) from wall time `now`: on only in a replay.
  void scrub(int pace, Nanos now);
  // At each pass of the host's loop while scrubbing, at wall time `now`; a fast-forward that
  // reaches the end of the replay ends there.
  void scrubOn(Nanos now);
  // The game goes on from where the scrub stood.
  void stopScrub();
  int scrubPace() const { return pace_; }
  // A rewind that has come to the furthest snapshot it reaches.
  bool rewoundAsFarAsItGoes() const { return rewoundAsFar_; }

  // Moves that land at once, a scrub stopped first. In a replay: one read on (from within one,
  // to the next). In any game back, in a replay on as well, by `span` of game time; false
  // where there is nothing there.
  bool step();
  bool seekBy(Nanos span);
  // In a replay: to just before read `read` (from the start where it lies behind), no further
  // than the replay's end; false where there is nothing there.
  bool seekTo(long read);
  // The game begins again from its start and plays `save` to its end at once; the player's
  // keys play on from there, and a replay watched is over.
  void load(const KeyScriptFile& save);

  // The game as it stands, as a key script to save.
  std::string savedGame() const { return timeline_.savedGame(host_.endReadNumber()); }
  // Where a replay stands: the read it is at, of its last.
  long read() const { return host_.endReadNumber(); }
  long lastRead() const { return timeline_.scriptEnd(); }

 private:
  // The host takes the game over where a move left it.
  void show(const Timeline::Landing& landing);
  // A move, the clock held meanwhile, landed on and kept.
  template <typename Move>
  bool moveAndKeep(Move move);

  Timeline& timeline_;
  PacedGameHost& host_;
  PauseState& pause_;
  RunClock& clock_;
  ScriptPlayer* player_ = nullptr;
  int pace_ = 0;
  Nanos scrubFromWall_ = 0;
  Nanos scrubFromTime_ = 0;
  bool rewoundAsFar_ = false;
  std::optional<Timeline::Landing> shown_;  // the last a scrub landed on
};

}  // namespace crunchlet
