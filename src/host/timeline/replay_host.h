// The host a timeline plays a stretch of the game on, at once.
#pragma once

#include <cstddef>
#include <limits>

#include "host/clock/look_pacer.h"
#include "host/script/key_script.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace crunchlet {

// Plays the game on from where it waits, answering every wait at once on a clock of its own
// that keeps the real-time hosts' grid of looks (LookPacer), with nothing shown and nothing
// heard: the key lines of a script given at their reads, as a script's player gives them, its
// other lines passed by. It hands the game back before the read it is to stop at, before a read
// where a snapshot is due, or inside a read that waits for a key no line gives. The game's own
// host is put back by whoever gave the machine to it (Machine::setHost).
class ReplayHost final : public Host {
 public:
  static constexpr Nanos kNever = std::numeric_limits<Nanos>::max();

  // Where a stretch ends: before read `beforeRead`, or before the first read the game comes to
  // at `atTime` or later, whichever comes first.
  struct Stop {
    long beforeRead = std::numeric_limits<long>::max();
    Nanos atTime = kNever;
  };

  explicit ReplayHost(Machine& machine) : machine_(machine) {}

  // Plays on from the game as it waits now, its time `from`, giving the key lines of `keys`
  // from line `next` on, until `stop`. Each key a read returns after read `loggedUpTo` is
  // added to `log`, if one is given. Both scripts must outlive the stretch.
  void start(const KeyScript& keys, std::size_t next, Nanos from, Stop stop,
             KeyScript* log = nullptr, long loggedUpTo = 0);
  // The game is handed back before the first read at `time` or later too (kNever: none).
  void snapshotAt(Nanos time) { snapshotAt_ = time; }

  // Where the game was handed back: whether at the stop (else for a snapshot, or in a key
  // wait), whether inside a read waiting for a key, its time, and the lines given so far.
  bool atStop() const { return atStop_; }
  bool waitsForKey() const { return waitsForKey_; }
  Nanos now() const { return now_; }
  std::size_t nextLine() const { return next_; }

  bool answersAtOnce(Wait wait) override;
  Nanos observeClock() override;
  void awaitKeystroke() override { pacer_.otherWork(); }
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long readNumber, Keystroke key) override;
  void awaitPresentedPicture() override { pacer_.otherWork(); }
  void fastKeyRepeatRequested() override {}  // the machine keeps the setting
  // A wait's looks passed at once end where the last of them would, on the grid.
  bool passUnusedLooks(std::int64_t count) override;
  void tonesChanged() override { pacer_.otherWork(); }

 private:
  Machine& machine_;
  const KeyScript* keys_ = nullptr;
  std::size_t next_ = 0;
  Stop stop_;
  Nanos snapshotAt_ = kNever;
  KeyScript* log_ = nullptr;
  long loggedUpTo_ = 0;
  Nanos now_ = 0;
  LookPacer pacer_;
  bool atStop_ = false;
  bool waitsForKey_ = false;
};

}  // namespace crunchlet
