// The page's runs, and its keys, pictures and sound between the game's rests.
#include "host/web/web_session.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <sstream>

#include "host/run/run_game_on.h"
#include "host/sound/sample_time.h"

namespace crunchlet {

namespace {

constexpr Nanos kRestAfterRun = 50'000'000;
// Gamepad keys are told apart from the keyboard's by their own range of physical keys.
constexpr int kFirstPadKey = 1 << 20;

// The page's sound buffers are longer than the window's: they are made on the page's thread
// between the game's rests. The sound lags the clock by two of them and a little, as there.
constexpr int kAudioBufferFrames = 1024;

// An ARGB colour as the word whose bytes in the page's memory, which is little-endian, are its
// red, green, blue and alpha.
std::uint32_t rgbaWord(std::uint32_t argb) {
  static_assert(std::endian::native == std::endian::little);
  return (argb & 0xFF00FF00U) | (argb >> 16 & 0xFFU) | (argb & 0xFFU) << 16;
}

// A shot line in a script replayed in real time writes no file: the page has none.
void takeNoShot(const Pixels&, const Palette&, const std::string&) {}

}  // namespace

// A script's keys can keep the game reading without a wait, and a run that ended starts the
// next at once: each gives the thread back within the frame's share, resumed one after another.
// While the timeline scrubs it moves the game itself, a picture a frame.
Nanos WebSession::advance() {
  const Nanos started = realTime_->now();
  if (scrubbing()) {
    tell(run_->keys->scrubOn(started));
    return restLeft();
  }
  while (mayGoOn() && realTime_->now() - started < kPageFrameShare) goOn();
  showAhead();
  return restLeft();
}

// After the game handed the thread back, and once more for the keys that came while it rested.
void WebSession::showAhead() {
  if (run_) run_->ahead->update(*run_->steps);
}

bool WebSession::mayGoOn() {
  return run_ ? host_->mayGoOn() : restartWanted_;
}

void WebSession::goOn() {
  if (run_) {
    run_->steps->resume();
  } else {
    restartWanted_ = false;
    startRun();
  }
  if (run_->steps->ended()) {
    endRun();
  } else {
    run_->live->afterResume();
    showAhead();
  }
}

Nanos WebSession::restLeft() const {
  if (run_) return host_->restLeft();
  return restartWanted_ ? 0 : kRestAfterRun;
}

void WebSession::startRun() {
  const Fixes fixes = fixesOfRun(nextScript_ ? &nextScript_->lines : nullptr, fixes_);
  const TimelineCounts counts =
      nextScript_ ? nextScript_->counts.value_or(TimelineCounts{}) : TimelineCounts{};
  run_ = std::make_unique<Run>(fixes, counts);
  if (nextScript_) run_->player.emplace(std::move(nextScript_->lines), takeNoShot);
  nextScript_.reset();
  playingScript_ = run_->player.has_value();
  keys_.keepFromGame(playingScript_);
  keys_.repeat().setTiming(kPowerOnRepeat);
  keys_.releaseAll();
  run_->host = std::make_unique<WebGameHost>(exchange_, clock_, keys_);
  if (run_->player) run_->host->playScript(*run_->player);
  host_ = run_->host.get();
  run_->ahead.emplace(*host_, runAhead_);
  log_ = &run_->log;
  game_ = run_->game.get();
  // The game stands before its first read as it is first handed back: the timeline's start.
  host_->handBackBeforeNextRead();
  run_->steps.emplace(host_->machine(), *run_->game);
  run_->timeline.emplace(*run_->steps, host_->machine(), fixes, counts);
  run_->timeline->keepIn(run_->log);
  host_->keepKeysIn(*run_->timeline);
  run_->live.emplace(*run_->timeline, *host_, pause_, clock_);
  if (run_->player) run_->live->watch(*run_->player);
  // The page keeps its saves itself, in the browser: the keys need no folder for them.
  run_->keys.emplace(*run_->live, std::filesystem::path());
}

void WebSession::endRun() {
  run_->live->stopScrub();
  const int status = exitStatusOf(*run_->steps);
  recording_ = log_->scriptEndingAt(host_->endReadNumber());
  host_ = nullptr;
  log_ = nullptr;
  game_ = nullptr;
  run_.reset();
  if (!restartWanted_) runEnded_(status, playingScript_);
}

void WebSession::keyDown(int physicalKey, Keystroke key) {
  if (host_ == nullptr) {
    restartWanted_ = true;
    return;
  }
  takeKeysOnceTheScriptRunsOut();
  keys_.press(physicalKey, key, clock_.now(), host_->machine().keyboard());
}

// A replay that runs out of lines is watched up to there and played on from there; one that a
// save loaded put an end to is played on from the save, as in the window.
void WebSession::takeKeysOnceTheScriptRunsOut() {
  if (!playingScript_ || host_ == nullptr) return;
  if (host_->scriptRanOut()) {
    run_->live->handOver();
    waitingNotice_ = Notice{kHandOverNotice, kHandOverNoticeTime};
  } else if (run_->live->replaying()) {
    return;
  }
  playingScript_ = false;
  keys_.keepFromGame(false);
}

void WebSession::showWaitingNotice(Nanos now) {
  takeKeysOnceTheScriptRunsOut();
  if (!waitingNotice_) return;
  title_.notify(std::move(waitingNotice_->text), now, waitingNotice_->lasting);
  waitingNotice_.reset();
}

const std::optional<std::string>& WebSession::title(Nanos now) {
  showWaitingNotice(now);
  changedTitle_ = title_.changed(now, pause_.paused());
  return changedTitle_;
}

// Letters and box come as ARGB words; the page's canvas takes bytes in RGBA order.
const WebSession::Overlay* WebSession::overlay(Nanos now) {
  showWaitingNotice(now);
  const std::optional<std::string> changed = title_.overlayChanged(now, pause_.paused());
  if (!changed) return nullptr;
  overlay_ = {};
  if (changed->empty()) return &overlay_;
  const NoticePicture notice = noticePicture(*changed);
  overlay_.size = notice.size;
  overlay_.rgba.reserve(4 * notice.argb.size());
  for (const std::uint32_t argb : notice.argb) {
    for (const int shift : {16, 8, 0, 24}) {
      overlay_.rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
    }
  }
  return &overlay_;
}

void WebSession::keyUp(int physicalKey) {
  keys_.release(physicalKey);
}

void WebSession::releaseKeys() {
  keys_.releaseAll();
  for (const PadKeyChange& change : pad_.letGoAll()) pressOrRelease(change);
}

void WebSession::padButton(PadButton button, bool down) {
  for (const PadKeyChange& change : pad_.button(button, down)) pressOrRelease(change);
}

void WebSession::padStick(int x, int y) {
  for (const PadKeyChange& change : pad_.stick(x, y)) pressOrRelease(change);
}

void WebSession::pressOrRelease(const PadKeyChange& change) {
  if (change.pressed) {
    keyDown(kFirstPadKey + change.control, change.key);
  } else {
    keyUp(kFirstPadKey + change.control);
  }
}

bool WebSession::pressPauseKey() {
  if (run_) run_->live->stopScrub();
  pauseChanged(pause_.pressPauseKey());
  return pause_.paused();
}

bool WebSession::setInactive(bool inactive) {
  // A held rewind is let go where the page no longer hears it.
  if (inactive && run_) run_->live->stopScrub();
  pauseChanged(pause_.setInactive(inactive));
  return pause_.paused();
}

// The pad's held buttons are let go with the keys, so that the next push of one is a press.
void WebSession::pauseChanged(PauseChange change) {
  if (keys_.pauseChanged(change)) releaseKeys();
}

void WebSession::timelineKey(WindowAction action, bool letGo) {
  if (!run_) return;
  TimelineKeys& keys = *run_->keys;
  if (letGo) {
    if (std::optional<TimelineKeys::Told> told = keys.letGo(action)) tell(*told);
    return;
  }
  const TimelineKeys::Before first = keys.before(action, pause_.paused());
  if (first.letKeysGo) releaseKeys();
  if (first.pause) pauseChanged(pause_.pressPauseKey());
  if (std::optional<TimelineKeys::Told> told = keys.press(action, realTime_->now())) tell(*told);
  takeKeysOnceTheScriptRunsOut();
}

void WebSession::seekTo(long read) {
  if (run_ && run_->live->seekTo(read)) tell({run_->keys->place(), ""});
}

std::string WebSession::savedGame() {
  if (!run_) return "";
  run_->live->stopScrub();
  return run_->live->savedGame();
}

std::optional<std::string> WebSession::loadSave(const std::string& text, const std::string& name) {
  if (!run_) return "no game under way to load " + name + " into";
  try {
    std::istringstream lines(text);
    run_->live->load(parseKeyScriptFile(lines, name));
  } catch (const ScriptError& error) {
    return error.what();
  }
  takeKeysOnceTheScriptRunsOut();
  tell({"loaded " + name, ""});
  return std::nullopt;
}

WebSession::RunState WebSession::runState() const {
  if (host_ == nullptr) return {clock_.now(), clock_.paused()};
  const LiveTimeline& live = *run_->live;
  return {clock_.now(),
          clock_.paused(),
          game_->state.playFrames,
          host_->machine().keyboardReads(),
          host_->awaitingKeystroke(),
          playingScript_,
          live.read(),
          live.replaying() ? live.lastRead() : 0,
          host_->gameTime(),
          live.scrubPace()};
}

// The game draws between the frames' hand-over points too (a flash of the maze's walls): the
// screen as it stands is asked for from now on, handed over at the game's next look.
const std::uint8_t* WebSession::present() {
  exchange_.ask(clock_.now());
  const std::optional<std::uint64_t> serial = exchange_.takeNewer(shown_);
  if (!serial) return nullptr;
  shownColours_ = shownColourMapOf(shown_.palette);
  changedRows_ = screenColours_.takeIn(shown_);
  const std::span<const std::uint32_t> colours = screenColours_.colours();
  for (const RowSpan& band : changedRows_) {
    const auto first = static_cast<std::ptrdiff_t>(band.first) * kScreenWidth;
    const auto last = static_cast<std::ptrdiff_t>(band.last) * kScreenWidth;
    std::transform(colours.begin() + first, colours.begin() + last, rgba_.begin() + first,
                   rgbaWord);
  }
  exchange_.shown(*serial);
  return reinterpret_cast<const std::uint8_t*>(rgba_.data());
}

// While paused, or between runs, the machine's time stands still: the buffers are silence and
// take none of it, so the tones sound on from where they were when the game goes on.
void WebSession::fillAudio(std::span<float> samples, int sampleRate) {
  if (!sound_) {
    const Nanos lag = sampleTime(2 * kAudioBufferFrames, sampleRate) + 2'000'000;
    sound_.emplace(Sound{SquareWave(sampleRate, kSpeakerVolume), AudioTimeline(sampleRate, lag)});
  }
  if (host_ == nullptr || clock_.paused()) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    return;
  }
  const auto frames = static_cast<std::int64_t>(samples.size());
  const Nanos start = sound_->timeline.bufferStart(clock_.now(), static_cast<int>(frames));
  const Nanos end = start + sampleTime(frames, sampleRate);
  sound_->wave.render(samples, start, host_->machine().tones().tonesBetween(start, end));
}

const std::optional<std::string>& WebSession::playScript(const std::string& text,
                                                         const std::string& name) {
  try {
    std::istringstream lines(text);
    nextScript_ = parseKeyScriptFile(lines, name);
    scriptFault_.reset();
    waitingNotice_ = Notice{"replaying " + name};
    restart();
  } catch (const ScriptError& error) {
    scriptFault_ = error.what();
  }
  return scriptFault_;
}

void WebSession::restart() {
  restartWanted_ = true;
  if (host_ != nullptr) host_->stop();
}

const std::string& WebSession::recording() {
  if (host_ != nullptr) recording_ = log_->scriptEndingAt(host_->endReadNumber());
  return recording_;
}

}  // namespace crunchlet
