// The game's timeline: snapshots of it as it is played, the keys it read, and the ways back and
// on along them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/game_run.h"
#include "host/script/key_script.h"
#include "host/script/timeline_counts.h"
#include "host/script/timeline_record.h"
#include "host/timeline/replay_host.h"
#include "host/timeline/rewind_buffer.h"
#include "machine/machine.h"
#include "state/fixes.h"

namespace crunchlet {

// A game's timeline, for any host that plays it from a loop of its own (the window's, the
// page's): the keys its reads returned (what a recording of it holds), snapshots taken as it is
// played (RewindBuffer), and moves along it that put a snapshot back and play the game on from
// there at once on a host of the timeline's own (ReplayHost), the same pictures at every read.
// The keys come from the player, whose future is unknown, or from a script being watched,
// whose future is known: only then can the game be played on ahead of where it was.
//
// Between the moves the game's own host stands aside: it has handed the game back, and takes it
// over from where the last move landed. Whatever lies after the landing goes once the game goes
// on from it (keep()), and a landing before the read the moves began in counts as a rewind.
class Timeline {
 public:
  // Where a move left the game, handed back: before read `read`, or inside it waiting for a
  // key that no line gives; the game's time there; the lines of the script it follows given.
  struct Landing {
    long read = 1;
    bool waitsForKey = false;
    Nanos time = 0;
    std::size_t scriptLines = 0;
    friend bool operator==(const Landing&, const Landing&) = default;
  };

  // The timeline of `game`, run on `machine` with `fixes` and going on from one made as
  // `counts` say (a replay watched, say). The game must not have read a key yet.
  Timeline(GameRun& game, Machine& machine, Fixes fixes, TimelineCounts counts = {});

  // The keys read are kept in `record` as well from now on.
  void keepIn(TimelineRecord& record) { record_ = &record; }
  // The game's keys come from `script` (a replay watched), which outlives this or handOver().
  void follow(const KeyScript& script) { script_ = &script; }
  // The script ran out: the player's keys play on from here.
  void handOver() { script_ = nullptr; }
  bool followsScript() const { return script_ != nullptr; }
  // The read the script followed ends at: its end line's, or else its last line's. Only while
  // it follows one.
  long scriptEnd() const;

  // Whether a snapshot is due at game time `time`: the game's host then hands it back before
  // its next read (standsBeforeRead).
  bool snapshotDue(Nanos time) const { return buffer_.due(time); }
  // The game's host has handed it back just before read `read`, at game time `time`.
  void standsBeforeRead(long read, Nanos time);
  // The game's host gave the game this key at this read.
  void keyRead(long read, Keystroke key);

  // Back to before the first read at `time` or later, but not after the read the moves began
  // in: the newest snapshot at or before it put back and played on. No further back than the
  // oldest snapshot kept in the ring, or than the start where `orStart`; none before the
  // first snapshot.
  std::optional<Landing> back(Nanos time, bool orStart);
  // On from the game as it waits at game time `time`, the script's lines from `scriptLines` on,
  // until `stop`, and no further than the script's end read: only while following a script.
  Landing on(Nanos time, std::size_t scriptLines, ReplayHost::Stop stop);
  // The game goes on from `landing`, where the last move left it: what lay after it goes.
  void keep(const Landing& landing);
  // The game begins again from its start and plays `save` to its end at once (the read of its
  // end line, or after its last line): the timeline is the save's from here on, with its fixes,
  // made as its counts say and one load more. Only once the start is kept, the first snapshot.
  Landing load(const KeyScriptFile& save);

  const KeyScript& keysRead() const { return log_; }
  Fixes fixes() const { return fixes_; }
  TimelineCounts counts() const { return counts_; }
  // The game played so far as a key script whose `end` is at `endRead`: a save of it.
  std::string savedGame(long endRead) const;
  // The game time of the furthest snapshot back() can reach.
  std::optional<Nanos> earliest(bool orStart) const;
  const RewindBuffer& buffer() const { return buffer_; }

 private:
  // Plays the game on the replay host from where it waits, at `from`, the key lines of `keys`
  // from `next` on, until `stop`. Keys read past the last read begun are logged and recorded,
  // and where `extends` snapshots are taken as they fall due.
  Landing play(const KeyScript& keys, std::size_t next, Nanos from, ReplayHost::Stop stop,
               bool extends);

  GameRun& game_;
  Machine& machine_;
  Fixes fixes_;
  TimelineCounts counts_;
  TimelineRecord* record_ = nullptr;
  const KeyScript* script_ = nullptr;
  KeyScript log_;
  RewindBuffer buffer_;
  ReplayHost replay_{machine_};
  // The read the game was in when the moves back began, until kept.
  std::optional<long> movedBackFrom_;
};

}  // namespace crunchlet
