// The headless host: the virtual clock that moves at every look (or many at once), the script's
// patience, and the captures told of both.
#include "host/headless/headless_host.h"

#include <algorithm>

#include "host/headless/stop_signals.h"

namespace crunchlet {

HeadlessHost::HeadlessHost(KeyScript script, ShotTaker takeShot, std::string scriptName,
                           Nanos patience)
    : player_(std::move(script), std::move(takeShot)),
      scriptName_(std::move(scriptName)),
      patience_(patience) {}

HeadlessHost::Place HeadlessHost::place() const {
  return {clock_.now(), lastGivenTime_, readNumber_, player_.linesDone()};
}

void HeadlessHost::returnTo(const Place& place) {
  clock_.returnTo(place.now);
  lastGivenTime_ = place.lastGivenTime;
  readNumber_ = place.readNumber;
  player_.goBackTo(place.scriptLines);
}

void HeadlessHost::stopIfAsked() {
  if (const int signal = StopSignals::arrived()) throw RunStopped{signal};
}

Nanos HeadlessHost::observeClock() {
  stopIfAsked();
  const Nanos now = clock_.look();
  if (now - lastGivenTime_ > patience_) throw exhausted();
  if (now >= nextCapture_) clockMoved();
  return now;
}

bool HeadlessHost::passUnusedLooks(std::int64_t count) {
  stopIfAsked();
  if (count <= 0) return true;
  // Looks one by one would give up at the first past the patience, and the clock with them.
  const std::int64_t patientLooks = clock_.looksUpTo(lastGivenTime_ + patience_);
  if (count > patientLooks) {
    clock_.pass(patientLooks + 1);
    throw exhausted();
  }
  clock_.pass(count);
  if (clock_.now() >= nextCapture_) clockMoved();
  return true;
}

bool HeadlessHost::passLooksBefore(Nanos time) {
  // The looks that would read a time before `time`: all but the first at or after it.
  return passUnusedLooks(clock_.looksBefore(time));
}

void HeadlessHost::clockMoved() {
  nextCapture_ = RunCapture::kNever;
  for (Watching& watching : captures_) {
    if (now() >= watching.next) watching.next = watching.capture->clockReached(machine_, now());
    nextCapture_ = std::min(nextCapture_, watching.next);
  }
}

void HeadlessHost::addCapture(RunCapture& capture) {
  captures_.push_back({&capture, now()});
  nextCapture_ = now();
}

void HeadlessHost::finishCaptures() {
  for (Watching& watching : captures_) watching.capture->finish(machine_, now());
}

void HeadlessHost::beforeKeyboardRead(long readNumber) {
  stopIfAsked();
  readNumber_ = readNumber;
  if (!captures_.empty()) {
    nextCapture_ = RunCapture::kNever;
    for (Watching& watching : captures_) {
      watching.next = watching.capture->beforeKeyboardRead(machine_, readNumber, now());
      nextCapture_ = std::min(nextCapture_, watching.next);
    }
  }
  // Reads that polls make on their own (the title, the ready pause) give the game nothing:
  // only a key or a shot given keeps the run going.
  if (player_.beforeRead(readNumber, machine_)) lastGivenTime_ = now();
}

ScriptExhausted HeadlessHost::exhausted() const {
  const std::string waited = std::to_string(patience_ / kNanosPerSecond) + " s";
  if (player_.finished()) {
    return ScriptExhausted(scriptName_ +
                           " has no more script lines; the game was still waiting after " + waited +
                           " of play; end the script with an `end` line");
  }
  return ScriptExhausted(scriptName_ + ": the game played " + waited +
                         " with no key or shot given, up to read " + std::to_string(readNumber_) +
                         ", but the next script line is for read " +
                         std::to_string(player_.nextReadNumber()));
}

}  // namespace crunchlet
