// The machine's ports, keyboard reads, tones and clock tick.
#include "machine/machine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "machine/errors.h"
#include "machine/ports.h"

namespace crunchlet {
namespace {

constexpr int kNoKeyboardCommand = 0;

// The clock tick is 65536 timer periods; the fraction is reduced so that the split
// arithmetic below stays inside 64 bits for any run length.
constexpr std::int64_t kTickCommon = std::gcd(kTimerDivisorPerTick * kNanosPerSecond, kTimerHz);
constexpr std::int64_t kNanosPerTickScaled = kTimerDivisorPerTick * kNanosPerSecond / kTickCommon;
constexpr std::int64_t kTicksScaled = kTimerHz / kTickCommon;

std::int64_t ticksAt(Nanos time) {
  return time / kNanosPerTickScaled * kTicksScaled +
         time % kNanosPerTickScaled * kTicksScaled / kNanosPerTickScaled;
}

// Durations are in clock ticks; the driver counts 22 per tick and adds half again, so that a
// tick lasts 33 of its steps.
constexpr float kLongestDuration = 65535.5f;
constexpr long kMostSteps = 65535;

int toneSteps(float durationTicks) {
  const long rounded = std::min(std::lround(22.0 * durationTicks), kMostSteps);
  return static_cast<int>(std::min(rounded + rounded / 2, kMostSteps));
}

// The driver refuses pitches it cannot divide the timer down to; 0 is a rest.
constexpr int kLowestFrequency = 37;
constexpr int kHighestFrequency = 32767;

bool isIllegalFrequency(int frequency) {
  return frequency != 0 && (frequency < kLowestFrequency || frequency > kHighestFrequency);
}

}  // namespace

void Machine::copyTo(MachineCopy& copy) const {
  copy.state = state_;
  copy.text.takeCursorOf(text_);
  copy.framesUsed = frames_.used();
  std::memcpy(copy.frames.data(), frames_.bytes(), frames_.used());
}

void Machine::copyFrom(const MachineCopy& copy) {
  state_ = copy.state;
  text_.takeCursorOf(copy.text);
  frames_.setUsed(copy.framesUsed);
  std::memcpy(frames_.bytes(), copy.frames.data(), copy.framesUsed);
}

void Machine::setScreenMode(ScreenMode mode) {
  if (mode == ScreenMode::kGraphics) {
    state_.screen.resetForGraphicsMode();
    text_.reset();
  } else {
    state_.screen.clearPixels();
  }
  state_.mode = mode;
}

void Machine::clearScreen() {
  state_.screen.clearPixels();
  text_.homeCursor();
}

// The keyboard takes a command byte, and for the typematic command a parameter byte after it.
void Machine::writeKeyboardPort(int value) {
  if (state_.keyboardCommand == ports::kSetTypematicCommand) {
    state_.keyboardCommand = kNoKeyboardCommand;
    if (value == ports::kFastestTypematic) {
      state_.fastestTypematic = true;
      host_->fastKeyRepeatRequested();
    }
    return;
  }
  state_.keyboardCommand = value;
}

long Machine::beginKeyboardRead() {
  ++state_.keyboardReads;
  host_->beforeKeyboardRead(state_.keyboardReads);
  return state_.keyboardReads;
}

std::optional<Keystroke> Machine::takeKey(long readNumber) {
  std::optional<Keystroke> key = state_.keyboard.pop();
  if (key) host_->keystrokeRead(readNumber, *key);
  return key;
}

std::string Machine::keyNow() {
  const std::optional<Keystroke> key = takeKey(beginKeyboardRead());
  return key ? key->text() : std::string();
}

Step<Keystroke> Machine::waitForKey() {
  const long readNumber = co_await keyboardRead();
  for (;;) {
    if (std::optional<Keystroke> key = takeKey(readNumber)) co_return *key;
    co_await keystrokeWait();
  }
}

Step<std::string> Machine::waitKeys(int n) {
  std::string typed;
  for (int i = 0; i < n; ++i) {
    // An extended key arrives as two characters: NUL now, its scan code at the next one.
    if (state_.pendingScanCode) {
      typed += static_cast<char>(*state_.pendingScanCode);
      state_.pendingScanCode.reset();
      continue;
    }
    const Keystroke key = co_await waitForKey();
    if (key.isExtended()) state_.pendingScanCode = key.scanCode;
    typed += static_cast<char>(key.character);
  }
  co_return typed;
}

void Machine::flushKeyboard() {
  state_.keyboard.clear();
}

// Room means at most one tone waiting and the sounding one in its last step, the two counts
// ORed bit by bit as the driver does.
Step<Nanos> Machine::waitForToneRoom() {
  for (;;) {
    const Nanos now = co_await clockLook();
    const ToneQueue::Counts counts = state_.tones.counts(now);
    if ((counts.waiting | counts.remaining) < 2) co_return now;
    // Nothing else runs while the game waits here, so every look before the queue's next
    // change would find these same counts.
    host_->passLooksBefore(state_.tones.nextChange(now));
  }
}

Step<> Machine::playTone(int frequency, float durationTicks) {
  if (durationTicks < 0) throw illegalFunctionCall();
  if (durationTicks == 0) {
    const Nanos now = co_await clockLook();
    state_.tones.stopAll(now);
    host_->tonesChanged();
    co_return;
  }
  if (!(durationTicks < kLongestDuration)) throw illegalFunctionCall();
  const int steps = toneSteps(durationTicks);
  const Nanos now = co_await waitForToneRoom();
  if (isIllegalFrequency(frequency)) throw illegalFunctionCall();
  state_.tones.append(frequency, steps, now);
  host_->tonesChanged();
}

int Machine::tickByteNow() {
  return static_cast<int>(ticksAt(host_->observeClock()) & 0xFF);
}

}  // namespace crunchlet
