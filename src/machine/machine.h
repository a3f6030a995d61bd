// The machine the game runs on: screen and palette, text, keyboard, tones and clock in one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "machine/coroutine.h"
#include "machine/errors.h"
#include "machine/frame_arena.h"
#include "machine/host.h"
#include "machine/key_queue.h"
#include "machine/ports.h"
#include "machine/screen.h"
#include "machine/step.h"
#include "machine/text.h"
#include "machine/tone_queue.h"

namespace crunchlet {

enum class ScreenMode { kGraphics, kText };

class Machine;

// What a machine holds besides its host, its text writer and its frames: plain data.
struct MachineState {
  Screen screen;
  KeyQueue keyboard;
  ToneQueue tones;
  ScreenMode mode = ScreenMode::kText;
  long keyboardReads = 0;
  std::optional<std::uint8_t> pendingScanCode;
  int keyboardCommand = 0;
  bool fastestTypematic = false;       // the keyboard was told to repeat at its fastest
  coro::coroutine_handle<> waitingAt;  // where the game waits to be resumed, if it does
};

// All that a machine holds, the frames of the game's steps with it, kept apart from any
// machine: a copy a host may put back into the machine it came from.
struct MachineCopy {
  MachineState state;
  TextWriter text{state.screen};
  std::size_t framesUsed = 0;
  std::array<std::byte, FrameArena::kBytes> frames;
};

// One wait of the game on its host, to `co_await`: answered at once where the host can, else
// the game hands control back there and `answer` is asked once the host resumes it.
template <typename Answer>
class MachineWait {
 public:
  MachineWait(Machine& machine, Wait wait, Answer answer)
      : machine_(machine), wait_(wait), answer_(std::move(answer)) {}

  bool await_ready() const;
  void await_suspend(coro::coroutine_handle<> game) const;
  decltype(auto) await_resume() { return answer_(); }

 private:
  Machine& machine_;
  Wait wait_;
  Answer answer_;
};

// Everything the game can touch: the screen with its palette ports, the text grid, the
// keyboard, the tone generator and the clock tick. One per run, passed to the game.
class Machine {
 public:
  explicit Machine(Host& host) : host_(&host) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen& screen() { return state_.screen; }
  const Screen& screen() const { return state_.screen; }
  TextWriter& text() { return text_; }
  KeyQueue& keyboard() { return state_.keyboard; }
  ToneQueue& tones() { return state_.tones; }
  const ToneQueue& tones() const { return state_.tones; }
  Host& host() { return *host_; }
  // The host from the game's next wait on, until it is changed again: a timeline plays a
  // stretch of the game on a host of its own while the game's own host has handed it back.
  void setHost(Host& host) { host_ = &host; }
  // Where the frames of the game's steps live.
  FrameArena& frames() { return frames_; }

  // Whether the game handed control back at a wait and waits there to be resumed.
  bool waiting() const { return static_cast<bool>(state_.waitingAt); }
  // Goes on with the game where it waits, until its next wait the host does not answer at
  // once, or its end. Only while waiting().
  void resumeGame() { std::exchange(state_.waitingAt, {}).resume(); }
  // Called by a wait that the host does not answer at once.
  void waitAt(coro::coroutine_handle<> game) { state_.waitingAt = game; }

  // Everything the machine holds into `copy`, the used frames only; in microseconds.
  void copyTo(MachineCopy& copy) const;
  // Back to how it stood when `copy` was taken of it; the game's steps then go on from there
  // exactly as they went on from then. Only a copy of this machine: its frames point into it.
  void copyFrom(const MachineCopy& copy);

  // Graphics: all pixels 0, the mode's default palette, the text cursor home in colour 15.
  // Text: all pixels 0, the palette as it was.
  void setScreenMode(ScreenMode mode);
  ScreenMode screenMode() const { return state_.mode; }
  // All pixels 0, text cursor home; the palette stays.
  void clearScreen();

  // Ports 3C7h, 3C8h, 3C9h (colour registers) and 60h (keyboard commands); any other port
  // is an error. Inline, as the fades go through the colour registers a thousand times a pass.
  void writePort(int port, int value) {
    switch (port) {
      case ports::kPaletteReadIndex:
        state_.screen.writePaletteIndexForRead(value);
        return;
      case ports::kPaletteWriteIndex:
        state_.screen.writePaletteIndexForWrite(value);
        return;
      case ports::kPaletteData:
        state_.screen.writePaletteData(value);
        return;
      case ports::kKeyboard:
        writeKeyboardPort(value);
        return;
      default:
        throw illegalFunctionCall();
    }
  }
  // Only 3C9h reads: the next component of the entry at the read index. Any other port is an
  // error.
  int readPort(int port) {
    if (port != ports::kPaletteData) throw illegalFunctionCall();
    return state_.screen.readPaletteData();
  }

  // One counted keyboard read that never waits: "" when no key waits, else one character or
  // NUL and a scan code. The host sees the read first (a key script adds its keys there) and
  // hears of the key it returns.
  [[nodiscard]] auto pollKey() {
    return MachineWait(*this, Wait::kKeyboardRead, [this] { return keyNow(); });
  }
  // Waits for n keystrokes; an extended key gives NUL now and its scan code to the next call.
  // Each keystroke taken is one counted read; while none waits the host is asked to let time
  // pass, so this may throw QuitRequested.
  Step<std::string> waitKeys(int n);
  // Throws away the waiting keys; not a keyboard read, so nothing is counted.
  void flushKeyboard();

  // Queues a tone (duration in clock ticks), after waiting for room as the speaker driver
  // does; each look at the clock while waiting may throw QuitRequested. A duration of 0
  // silences at once and empties the queue; a negative or too long duration, or a frequency
  // outside 37..32767 other than 0 (a rest), throws MachineError.
  Step<> playTone(int frequency, float durationTicks);

  // The low byte of the 18.2 Hz tick count, from one look at the host's clock, so it may
  // throw QuitRequested.
  [[nodiscard]] auto readTickByte() {
    return MachineWait(*this, Wait::kClockLook, [this] { return tickByteNow(); });
  }
  // Lets `count` reads of the tick byte pass whose values nobody uses, where the host can
  // take them at once; false when they must be read one by one.
  bool skipTickReads(std::int64_t count) { return host_->passUnusedLooks(count); }

  // Lets the palette changes made so far be seen (the fades wait here between passes).
  // May throw QuitRequested.
  [[nodiscard]] auto showPicture() {
    return MachineWait(*this, Wait::kPresentedPicture, [this] { host_->awaitPresentedPicture(); });
  }

  // The keyboard reads made so far: the numbers key scripts are written against.
  long keyboardReads() const { return state_.keyboardReads; }
  // Whether the game has set the keyboard's repeat to its fastest (250 ms, then 30 a second);
  // a copy of the machine put back takes the setting of its moment with it.
  bool fastestKeyRepeat() const { return state_.fastestTypematic; }

 private:
  [[nodiscard]] auto clockLook() {
    return MachineWait(*this, Wait::kClockLook, [this] { return host_->observeClock(); });
  }
  [[nodiscard]] auto keystrokeWait() {
    return MachineWait(*this, Wait::kKeystroke, [this] { host_->awaitKeystroke(); });
  }
  [[nodiscard]] auto keyboardRead() {
    return MachineWait(*this, Wait::kKeyboardRead, [this] { return beginKeyboardRead(); });
  }
  std::string keyNow();
  int tickByteNow();
  long beginKeyboardRead();
  std::optional<Keystroke> takeKey(long readNumber);
  Step<Keystroke> waitForKey();
  void writeKeyboardPort(int value);
  Step<Nanos> waitForToneRoom();

  Host* host_;
  FrameArena frames_;
  MachineState state_;
  TextWriter text_{state_.screen};
};

template <typename Answer>
bool MachineWait<Answer>::await_ready() const {
  return machine_.host().answersAtOnce(wait_);
}

template <typename Answer>
void MachineWait<Answer>::await_suspend(coro::coroutine_handle<> game) const {
  machine_.waitAt(game);
}

}  // namespace crunchlet
