// The core's runs, frames and states.
#include "host/retro/retro_session.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sstream>
#include <type_traits>

#include "host/picture/script_shot_writer.h"
#include "host/retro/frame_grid.h"
#include "host/run/run_game_on.h"
#include "machine/errors.h"

namespace crunchlet {

namespace {

// A state taken of a run a few runs back can still be put back (a front end rewinding across a
// game's end): the logs of as many runs are kept.
constexpr std::size_t kKeptLogs = 8;

// What a state begins with: which form it is in, and of what.
struct StateHeader {
  std::array<char, 8> magic;
  std::uint32_t form;
  std::uint32_t version;
  std::uint64_t instance;  // the session that took it, for the form that stays in it
  std::uint64_t scriptBytes;
  std::uint64_t stalls;
};
constexpr std::array<char, 8> kStateMagic = {'C', 'R', 'U', 'N', 'C', 'H', 'S', 'T'};
constexpr std::uint32_t kStateVersion = 1;
enum StateForm : std::uint32_t { kThisInstance = 1, kPortable = 2 };

static_assert(std::is_trivially_copyable_v<Snapshot>, "a snapshot is copied as it lies");

// Appends plain values and bytes to a state's room, and reads them back in turn.
class StateWriter {
 public:
  explicit StateWriter(std::span<std::byte> room) : room_(room) {}
  template <typename T>
  bool put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return putBytes(std::as_bytes(std::span(&value, 1)));
  }
  bool putBytes(std::span<const std::byte> bytes) {
    if (bytes.empty()) return true;
    if (bytes.size() > room_.size() - used_) return false;
    std::memcpy(room_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return true;
  }
  // The room left is zeroed, so that a state is the same bytes however its room was used.
  void zeroTheRest() { std::memset(room_.data() + used_, 0, room_.size() - used_); }

 private:
  std::span<std::byte> room_;
  std::size_t used_ = 0;
};

class StateReader {
 public:
  explicit StateReader(std::span<const std::byte> state) : state_(state) {}
  template <typename T>
  bool get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return getBytes(std::as_writable_bytes(std::span(&value, 1)));
  }
  bool getBytes(std::span<std::byte> bytes) {
    if (bytes.empty()) return true;
    if (bytes.size() > state_.size() - used_) return false;
    std::memcpy(bytes.data(), state_.data() + used_, bytes.size());
    used_ += bytes.size();
    return true;
  }

 private:
  std::span<const std::byte> state_;
  std::size_t used_ = 0;
};

void takeNoShot(const Pixels&, const Palette&, const std::string&) {}

std::uint64_t idOf(const void* session) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(session));
}

// Keys the repeat tells apart: one for each keystroke of the game.
int repeatIdOf(Keystroke key) {
  return key.character << 8 | key.scanCode;
}

}  // namespace

// Where the session stands beside a snapshot of the game: all of it plain data.
struct RetroSession::Place {
  RetroGameHost::Place host;
  RetroInput::Place input;
  std::int64_t frame;
  std::uint64_t run;
  RunLog::Length log;
  bool contentPlays;
  std::size_t contentLines;
};

// The same for a state that leaves this instance: what the run's log, caught up with, does not
// give back of itself.
struct RetroSession::PortablePlace {
  std::int64_t frame;
  Nanos now;
  RetroInput::Place input;
  KeyRepeat repeat;
  KeyQueue keys;  // pressed, not yet read
  bool contentPlays;
  std::uint64_t contentLines;
};

RetroSession::RetroSession(std::function<void(const std::string&)> report,
                           std::optional<KeyScript> content)
    : report_(std::move(report)), content_(std::move(content)) {
  host_.machine().copyTo(*freshMachine_);
  startRun(true);
}

void RetroSession::resetGame(Fixes fixes) {
  run_.reset();
  host_.machine().copyFrom(*freshMachine_);
  *game_ = *newGame(fixes);
  host_.startRun();
}

// The machine and the game are the same objects run after run, so that the frames of the
// game's steps lie where they lay in every run, and a snapshot of an earlier run goes back into
// the one under way.
void RetroSession::startRun(bool replayContent) {
  contentPlays_ = replayContent && content_;
  const Fixes fixes = contentPlays_ ? fixesOf(*content_) : fixes_;
  resetGame(fixes);
  if (contentPlays_) {
    contentPlayer_.emplace(*content_, ScriptShotWriter());
  } else {
    contentPlayer_.reset();
  }
  host_.playScript(contentPlays_ ? &*contentPlayer_ : nullptr);
  logs_.push_back({++runSerial_, RunLog(fixes)});
  if (logs_.size() > kKeptLogs) logs_.pop_front();
  host_.recordInto(&logs_.back().log);
  frame_ = 0;
  run_.emplace(host_.machine(), *game_);
}

void RetroSession::restart() {
  startRun(true);
}

// A game over, a replay's `end` or an error of the run: the next run starts at once.
void RetroSession::endRun() {
  try {
    run_->finish();
  } catch (const QuitRequested&) {
  } catch (const std::exception& error) {
    report_(std::string("the game stopped: ") + error.what());
  }
  startRun(false);
}

bool RetroSession::takesPlayerKeys() const {
  return !contentPlays_ || contentPlayer_->finished();
}

FrameOutput RetroSession::playFrame(std::span<const KeyboardEvent> events, PadReading pad) {
  host_.playUpTo(frame_);
  const Nanos now = frameStart(frame_);
  for (const KeyChange& change : input_.frame(events, pad)) take(change, now);
  typeRepeats(now);
  if (host_.mayGoOn()) run_->resume();
  const FrameOutput output{picture(), sound_.render(host_.machine().tones(), frame_)};
  ++frame_;
  if (run_->ended()) endRun();
  return output;
}

void RetroSession::take(const KeyChange& change, Nanos now) {
  const int id = repeatIdOf(change.key);
  if (!change.pressed) {
    host_.repeat().release(id);
    return;
  }
  if (!takesPlayerKeys()) return;
  host_.machine().keyboard().push(change.key);
  host_.repeat().press(id, change.key, now);
}

void RetroSession::typeRepeats(Nanos now) {
  if (!takesPlayerKeys()) return;
  while (std::optional<Keystroke> key = host_.repeat().takeDue(now)) {
    host_.machine().keyboard().push(*key);
  }
}

std::span<const std::uint32_t> RetroSession::picture() {
  const Screen& screen = host_.machine().screen();
  picture_.pixels = screen.pixels();
  picture_.palette = screen.palette();
  colours_.takeIn(picture_);
  return colours_.colours();
}

std::size_t RetroSession::stateSize() {
  return sizeof(StateHeader) +
         std::max(sizeof(Place) + sizeof(Snapshot), sizeof(PortablePlace) + kMostScriptBytes);
}

// Zeroed first, so that the bytes between its fields are the same in every state.
RetroSession::Place RetroSession::place() const {
  Place place;
  std::memset(static_cast<void*>(&place), 0, sizeof place);
  place.host = host_.place();
  place.input = input_.place();
  place.frame = frame_;
  place.run = runSerial_;
  place.log = logs_.back().log.length();
  place.contentPlays = contentPlays_;
  place.contentLines = contentPlays_ ? contentPlayer_->linesDone() : 0;
  return place;
}

bool RetroSession::saveState(std::span<std::byte> out, bool forThisInstance) {
  if (out.size() < stateSize()) return false;
  return forThisInstance ? saveForThisInstance(out) : savePortable(out);
}

bool RetroSession::saveForThisInstance(std::span<std::byte> out) {
  run_->take(*snapshot_);
  StateWriter writer(out);
  const StateHeader header{kStateMagic, kThisInstance, kStateVersion, idOf(this), 0, 0};
  return writer.put(header) && writer.put(place()) && writer.put(*snapshot_);
}

bool RetroSession::savePortable(std::span<std::byte> out) {
  const RunLog& log = logs_.back().log;
  const std::span<const StallEnd> stalls = log.stalls();
  PortablePlace place;
  std::memset(static_cast<void*>(&place), 0, sizeof place);
  place.frame = frame_;
  place.now = host_.clock().now();
  place.input = input_.place();
  place.repeat = host_.repeat();
  place.keys = host_.machine().keyboard();
  place.contentPlays = contentPlays_;
  place.contentLines = contentPlays_ ? contentPlayer_->linesDone() : 0;
  const StateHeader header{kStateMagic, kPortable,           kStateVersion,
                           0,           log.script().size(), stalls.size()};
  StateWriter writer(out);
  if (!writer.put(header) || !writer.put(place) ||
      !writer.putBytes(std::as_bytes(std::span(log.script()))) ||
      !writer.putBytes(std::as_bytes(stalls))) {
    report_("the run's keys no longer fit in a state");
    return false;
  }
  writer.zeroTheRest();
  return true;
}

bool RetroSession::loadState(std::span<const std::byte> state) {
  StateReader reader(state);
  StateHeader header{};
  if (!reader.get(header) || header.magic != kStateMagic || header.version != kStateVersion) {
    report_("not a state of this core");
    return false;
  }
  if (header.form == kThisInstance) return loadForThisInstance(state);
  if (header.form == kPortable) return loadPortable(state);
  report_("a state of an unknown form");
  return false;
}

bool RetroSession::loadForThisInstance(std::span<const std::byte> state) {
  StateReader reader(state);
  StateHeader header{};
  Place saved{};
  if (!reader.get(header) || header.instance != idOf(this) || !reader.get(saved)) return false;
  const auto kept = std::find_if(logs_.begin(), logs_.end(),
                                 [&](const KeptLog& log) { return log.run == saved.run; });
  if (kept == logs_.end() || kept->log.length().scriptBytes < saved.log.scriptBytes ||
      kept->log.length().stalls < saved.log.stalls || !reader.get(*snapshot_)) {
    return false;
  }
  kept->log.cutTo(saved.log);
  logs_.erase(kept + 1, logs_.end());
  runSerial_ = saved.run;
  run_->restore(*snapshot_);
  host_.returnTo(saved.host);
  input_.returnTo(saved.input);
  frame_ = saved.frame;
  contentPlays_ = saved.contentPlays && content_;
  if (contentPlays_) {
    if (!contentPlayer_) contentPlayer_.emplace(*content_, ScriptShotWriter());
    contentPlayer_->goBackTo(saved.contentLines);
  }
  host_.playScript(contentPlays_ ? &*contentPlayer_ : nullptr);
  host_.recordInto(&logs_.back().log);
  return true;
}

bool RetroSession::loadPortable(std::span<const std::byte> state) {
  StateReader reader(state);
  StateHeader header{};
  PortablePlace saved{};
  reader.get(header);
  if (!reader.get(saved) || header.scriptBytes > kMostScriptBytes ||
      header.stalls > kMostScriptBytes / sizeof(StallEnd)) {
    report_("the state is cut short");
    return false;
  }
  std::string script(header.scriptBytes, '\0');
  std::vector<StallEnd> stalls(header.stalls);
  if (!reader.getBytes(std::as_writable_bytes(std::span(script))) ||
      !reader.getBytes(std::as_writable_bytes(std::span(stalls)))) {
    report_("the state is cut short");
    return false;
  }
  // The run under way comes back as it was if the log does not lead where the state stood.
  std::vector<std::byte> before(sizeof(StateHeader) + sizeof(Place) + sizeof(Snapshot));
  saveForThisInstance(before);
  if (catchUp(saved, std::move(script), std::move(stalls))) return true;
  loadForThisInstance(before);
  return false;
}

// The run played again at once from its start, its keys at their reads and its key waits
// ending where they ended, up to the frame the state stood at: the same game at the same look.
bool RetroSession::catchUp(const PortablePlace& saved, std::string script,
                           std::vector<StallEnd> stalls) {
  KeyScript keys;
  try {
    std::istringstream text(script);
    keys = parseKeyScript(text, "the state's keys");
  } catch (const ScriptError& error) {
    report_(error.what());
    return false;
  }
  const bool onlyKeys = std::all_of(keys.begin(), keys.end(), [](const ScriptLine& line) {
    return line.action == ScriptAction::kKey || line.action == ScriptAction::kFix;
  });
  if (!onlyKeys || (saved.contentPlays && (!content_ || saved.contentLines > content_->size()))) {
    report_("the state's keys are not a run of this game");
    return false;
  }
  const Fixes fixes = fixesOf(keys);
  resetGame(fixes);
  ScriptPlayer player(std::move(keys), takeNoShot);
  host_.playScript(&player);
  host_.recordInto(nullptr);
  host_.replayStalls(stalls);
  host_.limitClockTo(saved.now);
  host_.playUpTo(saved.frame - 1);
  run_.emplace(host_.machine(), *game_);
  host_.replayStalls({});
  host_.limitClockTo(std::numeric_limits<Nanos>::max());
  if (run_->ended() || !player.finished() || host_.clock().now() != saved.now) {
    report_("the state's keys do not lead where it stood");
    return false;
  }
  logs_.push_back({++runSerial_, RunLog(std::move(script), std::move(stalls))});
  if (logs_.size() > kKeptLogs) logs_.pop_front();
  contentPlays_ = saved.contentPlays;
  if (contentPlays_) {
    contentPlayer_.emplace(*content_, ScriptShotWriter());
    contentPlayer_->goBackTo(saved.contentLines);
  }
  host_.playScript(contentPlays_ ? &*contentPlayer_ : nullptr);
  host_.recordInto(&logs_.back().log);
  host_.repeat() = saved.repeat;
  input_.returnTo(saved.input);
  host_.machine().keyboard() = saved.keys;
  frame_ = saved.frame;
  return true;
}

}  // namespace crunchlet
