// Moving a game along its timeline: snapshots put back, stretches played again at once.
#include "host/timeline/timeline.h"

#include <algorithm>
#include <utility>

#include "host/script/key_script_lines.h"

namespace crunchlet {
namespace {

// The lines carried out before read `read`.
std::size_t linesBefore(const KeyScript& keys, long read) {
  // The search needs the lines in order of read number. Lines of read itself are not counted, so
  // they are still to be given: with lines at reads 3, 5, 5 and 8, read 5 gives 1.
  return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), read,
                                                   [](const ScriptLine& line, long before) {
                                                     return line.readNumber < before;
                                                   }) -
                                  keys.begin());
}

std::optional<long> endLineRead(const KeyScript& script) {
  for (const ScriptLine& line : script) {
    if (line.action == ScriptAction::kEnd) return line.readNumber;
  }
  return std::nullopt;
}

long lastLineRead(const KeyScript& script) {
  return script.empty() ? 0 : script.back().readNumber;
}

}  // namespace

Timeline::Timeline(GameRun& game, Machine& machine, Fixes fixes, TimelineCounts counts)
    : game_(game), machine_(machine), fixes_(fixes), counts_(counts) {}

long Timeline::scriptEnd() const {
  return endLineRead(*script_).value_or(lastLineRead(*script_));
}

void Timeline::standsBeforeRead(long read, Nanos time) {
  if (buffer_.due(time)) buffer_.take(game_, read, time);
}

void Timeline::keyRead(long read, Keystroke key) {
  log_.push_back({read, ScriptAction::kKey, key, ""});
  if (record_ != nullptr) record_->record(read, key);
}

std::optional<Timeline::Landing> Timeline::back(Nanos time, bool orStart) {
  const RewindBuffer::Kept* from = buffer_.newestAt(time, orStart);
  // A time before every snapshot allowed falls back to the oldest one, which the check below then
  // returns without playing on.
  if (from == nullptr) from = buffer_.oldest(orStart);
  if (from == nullptr) return std::nullopt;
  // Taken before the restore and kept over further steps back, so that it marks how far the game
  // had come, not where an earlier step landed.
  if (!movedBackFrom_) movedBackFrom_ = machine_.keyboardReads();
  game_.restore(from->snapshot);
  // The player's keys waiting then are in the log at the reads that took them.
  if (script_ == nullptr) machine_.keyboard().clear();
  const KeyScript& keys = script_ != nullptr ? *script_ : log_;
  const Landing there{from->read, false, from->time, linesBefore(keys, from->read)};
  const ReplayHost::Stop stop{*movedBackFrom_, time};
  if (from->read >= stop.beforeRead || from->time >= stop.atTime) return there;
  // Nothing is added to the log on the way: it still holds these keys, and is cut only when keep
  // settles on a landing.
  return play(keys, there.scriptLines, from->time, stop, false);
}

Timeline::Landing Timeline::on(Nanos time, std::size_t scriptLines, ReplayHost::Stop stop) {
  stop.beforeRead = std::min(stop.beforeRead, scriptEnd());
  return play(*script_, scriptLines, time, stop, true);
}

void Timeline::keep(const Landing& landing) {
  const std::optional<long> movedBackFrom = std::exchange(movedBackFrom_, std::nullopt);
  // A landing past all the reads made before the step back has undone nothing. Moved back from 10
  // reads, a landing at read 11 leaves log and snapshots alone, while one at read 10 drops the
  // logged keys from read 10 on.
  if (!movedBackFrom || landing.read > *movedBackFrom) return;
  ++counts_.rewinds;
  log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(linesBefore(log_, landing.read)),
             log_.end());
  buffer_.dropAfter(landing.read);
  if (record_ != nullptr) record_->rewrite(fixes_, counts_, log_);
}

Timeline::Landing Timeline::load(const KeyScriptFile& save) {
  RewindBuffer::Kept& start = *buffer_.start();
  fixes_ = fixesOf(save.lines);
  // No rule looks at the fixes before the first read: they are chosen as the run starts.
  start.snapshot.game.fixes = fixes_;
  game_.restore(start.snapshot);
  machine_.keyboard().clear();
  // The ring is emptied before the replay, so that play fills it again with snapshots of the
  // loaded game.
  buffer_.dropAllButStart();
  const TimelineCounts saved = save.counts.value_or(TimelineCounts{});
  counts_ = {saved.rewinds, saved.loads + 1};
  script_ = nullptr;
  log_.clear();
  movedBackFrom_.reset();
  // An end line's own read is not played. Without one the last line's read must be, so the stop is
  // one further: a last key at read 12 stops the replay before read 13.
  const long end = endLineRead(save.lines).value_or(lastLineRead(save.lines) + 1);
  const Landing landing =
      play(save.lines, linesBefore(save.lines, start.read), start.time, {.beforeRead = end}, true);
  if (record_ != nullptr) record_->rewrite(fixes_, counts_, log_);
  return landing;
}

std::string Timeline::savedGame(long endRead) const {
  std::string text;
  for (const std::string& line : KeyScriptLines::head(fixes_, {}, counts_)) text += line + '\n';
  KeyScriptLines lines;
  for (const ScriptLine& key : log_) text += lines.key(key.readNumber, key.key) + '\n';
  return text + lines.end(endRead) + '\n';
}

std::optional<Nanos> Timeline::earliest(bool orStart) const {
  const RewindBuffer::Kept* oldest = buffer_.oldest(orStart);
  if (oldest == nullptr) return std::nullopt;
  return oldest->time;
}

Timeline::Landing Timeline::play(const KeyScript& keys, std::size_t next, Nanos from,
                                 ReplayHost::Stop stop, bool extends) {
  Host& own = machine_.host();
  const std::size_t logged = log_.size();
  machine_.setHost(replay_);
  replay_.start(keys, next, from, stop, extends ? &log_ : nullptr, machine_.keyboardReads());
  // This has to follow start, which sets the snapshot time to never. A stretch that does not
  // extend the timeline keeps it so and takes no snapshots, since the buffer may hold later ones
  // already.
  if (extends) replay_.snapshotAt(buffer_.nextDue());
  while (!game_.ended()) {
    game_.resume();
    // A wait for a key counts as a stop too, so going on from here means the game was handed back
    // for a snapshot that is due.
    if (game_.ended() || replay_.atStop()) break;
    buffer_.take(game_, machine_.keyboardReads() + 1, replay_.now());
    replay_.snapshotAt(buffer_.nextDue());
  }
  machine_.setHost(own);
  if (record_ != nullptr) {
    // The replay writes to log_ alone, so the keys it added, those from index logged on, are
    // passed to the record here.
    for (std::size_t i = logged; i < log_.size(); ++i)
      record_->record(log_[i].readNumber, log_[i].key);
  }
  const long reads = machine_.keyboardReads();
  // A read waiting for its key is already counted, any other landing is before the next one: with
  // 20 reads counted, the landing is at read 20 or 21.
  return {replay_.waitsForKey() ? reads : reads + 1, replay_.waitsForKey(), replay_.now(),
          replay_.nextLine()};
}

}  // namespace crunchlet
