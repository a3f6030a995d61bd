// The interface through which the machine reaches its host: the clock, the keys, the pictures.
#pragma once

#include <cstdint>

#include "machine/clock.h"
#include "machine/keystroke.h"

namespace crunchlet {

// The places where the game waits on its host, and the keyboard reads, where a host may take
// the game back too (to copy it, say).
enum class Wait { kClockLook, kKeystroke, kPresentedPicture, kKeyboardRead };

// What the machine needs from whoever brings it to life (a window and a sound card, or a
// key script and a virtual clock).
class Host {
 public:
  virtual ~Host() = default;

  // Whether the host answers this wait at once, by the call below that belongs to it. When it
  // does not, the game hands control back to the host there (the host's own loop has the
  // game's thread again), and the host resumes it (Machine::resumeGame) once it can answer.
  virtual bool answersAtOnce(Wait /*wait*/) { return true; }

  // One look at the clock. Every wait of the game passes through here, so a host may throw
  // QuitRequested from it and may use it to keep the shown picture fresh.
  virtual Nanos observeClock() = 0;
  // A read that waits for a key found none: lets a moment pass. Nothing is counted or timed
  // by this wait, so a host on real time may rest here longer than at a look at the clock.
  virtual void awaitKeystroke() { observeClock(); }
  // Just before the given keyboard read (counted from 1) looks at the key queue.
  virtual void beforeKeyboardRead(long readNumber) = 0;
  // The given read returned this keystroke.
  virtual void keystrokeRead(long readNumber, Keystroke key) = 0;
  // A palette change that must be seen: returns once a picture showing it was presented.
  virtual void awaitPresentedPicture() = 0;
  // The game asked for its fastest key repeat (250 ms, then 30 a second).
  virtual void fastKeyRepeatRequested() = 0;
  // Lets `count` looks at the clock pass at once whose readings nobody uses; false when this
  // host cannot, because its time is real and taking the looks is what passes it.
  virtual bool passUnusedLooks(std::int64_t /*count*/) { return false; }
  // Lets pass at once every look that would read a time before `time`; false as above.
  virtual bool passLooksBefore(Nanos /*time*/) { return false; }
  // A tone was queued or the tones stopped: the game goes on with its own work, so the looks
  // at the clock that follow begin a new wait.
  virtual void tonesChanged() {}
};

}  // namespace crunchlet
