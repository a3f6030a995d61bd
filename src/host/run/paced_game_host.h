// The driver below every host that plays the game in real time from a loop of its own.
#pragma once

#include <cstdint>
#include <optional>

#include "host/clock/look_pacer.h"
#include "host/clock/read_place.h"
#include "host/clock/run_clock.h"
#include "host/clock/timed_rest.h"
#include "host/hand_over/picture_exchange.h"
#include "host/hand_over/screen_hand_over.h"
#include "host/run/ahead_host.h"
#include "host/script/script_player.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace crunchlet {

// The game's side of a real-time host whose own loop owns the thread: real time on the run's
// clock, looks paced on the LookPacer's grid, pictures handed over where the game has drawn
// them or the host asks, a script's keys, and a stop asked for by the host turned into
// QuitRequested at the game's next wait or read. Where a wait would rest, the game hands the
// thread back, and the host's loop rests its own way (rest left), shows and takes keys until
// the game may go on, then resumes it (Machine::resumeGame). Each host gives only how long its
// rests are.
class PacedGameHost : public Host {
 public:
  // The lengths of a host's rests, as its timers and its loop allow.
  struct Rests {
    // A look due sooner than this is not rested for: the game runs on ahead of the clock.
    Nanos shortest;
    // A wait for a key, while the screen as it stands has not been handed over yet (it is
    // looked at often enough for its next frame), and once it has (nothing changes on it until
    // the key, which the game takes at once, so only the host's other duties bound it).
    Nanos beforeKeyLook;
    Nanos withScreenHandedOver;
    Nanos whilePaused;
    // How often a wait for a picture to be shown looks whether it was.
    Nanos forShownPicture;
    // The longest the game keeps the thread between hand-backs while it reads keys and never
    // waits: a script's keys can keep it reading for seconds (a menu that takes key after key).
    Nanos longestHold;
  };
  PacedGameHost(PictureExchange& exchange, const RunClock& clock, Rests rests)
      : exchange_(exchange), clock_(clock), rests_(rests) {}

  Machine& machine() { return machine_; }

  // Set before the game starts.
  void playScript(ScriptPlayer& player) { player_ = &player; }
  // Whether a script was played and has carried out its last line with the game going on (no
  // `end`): the player's keys play on from there.
  bool scriptRanOut() const { return scriptRanOut_; }

  // The read a replay of this run must end at to stop where the game stands now: the read the
  // game is in, or else the one it would come to next.
  long endReadNumber() const { return readPlace_.endReadNumber(); }
  // The game leaves at its next wait or read.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // The game is waiting for a key (at a "press any key", a menu), not playing on meanwhile.
  bool awaitingKeystroke() const { return awaitingKey_; }

  // Set before the game starts, by a RunAhead: wherever the game would hand over its screen (a
  // read, the first look after other work, a picture that must be seen, a look the host asks a
  // picture at), it hands the thread back instead and goes on once a picture made ahead of it
  // has been handed over in the screen's place.
  void showPicturesAhead() { picturesAhead_ = true; }
  // Whether the game, handed back, waits for that picture.
  bool wantsPictureAhead() const { return pictureWanted_; }
  // Where the game stands, for a run ahead of it; only while it waits to be resumed.
  AheadStart aheadStart() const;
  // The picture made ahead of where the game stands, handed over as its screen would be; one
  // that moves on with the game's time is made again where the host asks for a picture.
  void handOverAhead(const Screen& screen, bool answersKey, bool movesOn);

  // The game hands the thread back before its next keyboard read (for a snapshot there).
  void handBackBeforeNextRead() { handBackBeforeRead_ = true; }
  // Whether the game, handed back, waits just before a keyboard read.
  bool standsBeforeRead() const { return standsBeforeRead_; }
  // The game's time as a look it took now would see it.
  Nanos gameTime() const;
  // Another host played the game on (a timeline's) and handed it back before a keyboard read,
  // or inside one waiting for a key (`wait`), at game time `time`, which the run's clock reads
  // now: the driver goes on from there as if it had handed the game back itself, its tones and
  // its screen handed over at once, the screen for the next present (a rewind's pictures come
  // no faster than the display shows them); a picture made ahead from there follows.
  void takeOver(Wait wait, Nanos time);

  // Whether the game, waiting where it handed the thread back, may be resumed now: its rest
  // is over and the game is not paused, a key it waits for came, the picture it waits for was
  // shown, or it was stopped and leaves; but for leaving, not before the picture it wants made
  // ahead is handed over.
  bool mayGoOn();
  // How long the host may leave the waiting game before it looks at it again.
  Nanos restLeft() const;

  // The first half of every wait: what it does before it would rest; false where it would.
  bool answersAtOnce(Wait wait) override;
  Nanos observeClock() override;
  void awaitKeystroke() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long readNumber, Keystroke key) override;
  void awaitPresentedPicture() override;
  void tonesChanged() override { otherWork(); }

 protected:
  // Keys the host types on the machine's clock (a keyboard's repeat), put into the machine's
  // queue at each look and key wait.
  virtual void typeDueKeys() {}

 private:
  // The game did something other than look at the clock, and may have drawn.
  void otherWork();
  void leaveIfStopped() const;
  // Whether a wait can go on at once rather than rest until the clock reads `time`: when that is
  // too soon for the host's rests. Otherwise the rest is aimed early by the rests' lateness.
  bool restUntil(Nanos time);
  // The wait hands the thread back for `rest` at least, or until it may go on; false.
  bool handBack(Nanos rest);
  // The second half of every wait that handed the thread back.
  void resumed();
  void publishIfAsked();
  // The serial of the newest picture handed over, after handing over the screen if it changed;
  // one that answers a key is shown at once. None where pictures are made ahead: one is wanted.
  std::optional<std::uint64_t> publishIfChanged(bool answersKey = false);
  // Whether the host has been handed the screen as it stands.
  bool screenHandedOver() const;

  PictureExchange& exchange_;
  const RunClock& clock_;
  Rests rests_;
  // The wait under way: the look it takes, the time it took it at, whether it rested, the key
  // or the picture it waits for, and until when the thread is the host's.
  LookPacer::Look look_{};
  Nanos lookStartedAt_ = 0;
  bool restedForLook_ = false;
  bool awaitingKey_ = false;
  std::optional<std::uint64_t> awaitedPicture_;
  Nanos restUntil_ = 0;
  bool waiting_ = false;
  bool handBackBeforeRead_ = false;
  bool standsBeforeRead_ = false;
  Nanos resumedAt_ = 0;  // on the run's clock, when the game last got the thread back
  ScriptPlayer* player_ = nullptr;
  bool scriptRanOut_ = false;
  ScreenHandOver handOver_{exchange_};
  std::optional<Nanos> lastAskedLook_;
  // The game's time and the clock's when the latest look returned.
  Nanos gameTimeAtReturn_ = 0;
  Nanos clockAtReturn_ = 0;
  LookPacer pacer_;
  TimedRest timedRest_;
  bool workedSinceLook_ = false;
  bool stopped_ = false;
  long readNumber_ = 0;  // of the last read begun
  long answerRead_ = 0;  // the read whose frame answers the last key taken
  ReadPlace readPlace_;
  Wait lastWait_ = Wait::kClockLook;  // the wait whose first half came last
  bool picturesAhead_ = false;
  bool pictureWanted_ = false;
  bool aheadMovesOn_ = false;  // the last picture made ahead was cut short by time
  Machine machine_{*this};
};

}  // namespace crunchlet
