// Everything the page plays with: the runs one after another, and what the page asks of them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "host/clock/pause_state.h"
#include "host/clock/real_time.h"
#include "host/clock/run_clock.h"
#include "host/hand_over/picture_exchange.h"
#include "host/input/pad_keys.h"
#include "host/input/player_keys.h"
#include "host/input/window_keys.h"
#include "host/run/live_timeline.h"
#include "host/run/run_ahead.h"
#include "host/run/run_game_on.h"
#include "host/run/timeline_keys.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/sound/audio_timeline.h"
#include "host/sound/square_wave.h"
#include "host/timeline/timeline.h"
#include "host/video/notice_picture.h"
#include "host/video/shown_colour_map.h"
#include "host/video/shown_colours.h"
#include "host/video/window_title.h"
#include "host/web/key_log.h"
#include "host/web/web_game_host.h"
#include "state/game.h"

namespace crunchlet {

// The game in the page: one run after another on one clock, each on a host of its own. At each
// animation frame the page lets the game go on up to the clock's time and takes the newest
// picture; in between it calls in with keys, the pad, pause, sound buffers, a script to replay
// in real time.
class WebSession {
 public:
  // `runEnded` tells the page a run ended by itself with this exit status, and whether it was
  // a replay that came to its `end` line.
  explicit WebSession(std::function<void(int status, bool replayEnded)> runEnded)
      : runEnded_(std::move(runEnded)) {}

  // Goes on with the game up to the clock's time: resumes it each time it may go on, until it
  // rests or has had its share of the page's frame. The first call starts the first run, and a
  // run that ended waits for restart() or playScript(). Returns how long the page may leave it
  // when no frame comes sooner (a hidden tab has none).
  Nanos advance();

  // A key of the page's keyboard (`physicalKey` tells them apart) pressed or let go. While a
  // script plays, the keys are not passed on; once it ran out of lines they are, as in the
  // window; after a run ended, a key starts the next.
  void keyDown(int physicalKey, Keystroke key);
  void keyUp(int physicalKey);
  void releaseKeys();
  void padButton(PadButton button, bool down);
  void padStick(int x, int y);

  // The page's pause button or key: pauses, or ends the pause whatever began it. Returns
  // whether the game is paused now.
  bool pressPauseKey();
  // The tab was hidden or lost the focus, or came back (only while the player wants the
  // game to pause then). Returns whether the game is paused now.
  bool setInactive(bool inactive);
  // The tab's title at `now` on the page's own clock (a notice, the pause), when it changed.
  const std::optional<std::string>& title(Nanos now);
  // Shows `notice` in the title and over the picture for a moment from `now`.
  void notify(std::string notice, Nanos now) { title_.notify(std::move(notice), now); }
  // What lies over the picture at `now` on the page's clock (a notice, else the pause), as
  // the window lays it there, when it changed; a picture of no size when nothing lies there.
  // RGBA pixels row by row, valid until the next call.
  struct Overlay {
    PixelSize size;
    std::vector<std::uint8_t> rgba;
  };
  const Overlay* overlay(Nanos now);
  // The overlay overlay() last returned.
  const Overlay& shownOverlay() const { return overlay_; }

  // A key or button of the game's timeline (the rewind, a replay's step, seeks and
  // fast-forward, as the window's TimelineKeys do them) pressed or let go; the quick save and
  // load are savedGame() and loadSave().
  void timelineKey(WindowAction action, bool letGo);
  // In a replay: on or back to just before read `read`.
  void seekTo(long read);
  // The game as it stands as a key script, a save of it; empty between runs.
  std::string savedGame();
  // The game begins again from its start and plays the save `text` (named `name` in
  // messages) to its end at once, the player's keys playing on from there; or, when it cannot
  // be read or no game is under way, the game is left be and the message says why.
  std::optional<std::string> loadSave(const std::string& text, const std::string& name);

  struct RunState {
    Nanos clock = 0;
    bool paused = false;
    long playFrames = 0;
    long keyboardReads = 0;
    bool awaitingKeystroke = false;
    bool replaying = false;  // a script's keys play, not yet the player's
    long read = 0;           // where a replay stands: the read it is at, of its last
    long lastRead = 0;
    Nanos gameTime = 0;
    int scrubPace = 0;  // as LiveTimeline's, 0 when it does not scrub
  };
  RunState runState() const;

  // At an animation frame: the newest picture as RGBA, or nothing when the shown one is the
  // newest. Only the rows of changedRows() are new; the others are as the last one left them.
  const std::uint8_t* present();
  // The bands of rows whose colours the picture present() returned last changed, top to
  // bottom; every row for the first picture.
  const std::vector<RowSpan>& changedRows() const { return changedRows_; }
  // The picture last presented, as a `shot` line would take it.
  const Pixels& shownPixels() const { return shown_.pixels; }
  const ShownColourMap& shownColours() const { return shownColours_; }

  // A buffer of the sound, `frames` samples at `sampleRate`, the rate the first call gave.
  void fillAudio(std::span<float> samples, int sampleRate);

  // Ends the run and replays the script `text` (named `name` in messages) in real time from a
  // new one; or, when it cannot be read, leaves the run be and says why.
  const std::optional<std::string>& playScript(const std::string& text, const std::string& name);
  // Ends the run and starts a new one.
  void restart();
  // Turns a fix on or off for the runs that start from now on, but for a script's replay,
  // which plays with the fixes it names.
  void setFix(Fix fix, bool on) { fixes_.set(fix, on); }
  // Shows the runs that start from now on `frames` game frames ahead of themselves, as the
  // window's run-ahead does (0 to kMostRunAheadFrames; none shows the game as it stands).
  void setRunAhead(int frames) { runAhead_ = frames; }
  // The key script of the run so far (or of the last one, once it ended); valid until the
  // next call.
  const std::string& recording();

 private:
  void pressOrRelease(const PadKeyChange& change);
  bool mayGoOn();
  // Starts a run, or resumes the one under way once, and ends it if it ended.
  void goOn();
  Nanos restLeft() const;
  void startRun();
  void endRun();
  std::function<void(int, bool)> runEnded_;
  void pauseChanged(PauseChange change);
  void takeKeysOnceTheScriptRunsOut();
  void showWaitingNotice(Nanos now);
  void tell(const TimelineKeys::Told& told) { waitingNotice_ = Notice{told.notice}; }
  bool scrubbing() const { return run_ && run_->keys->scrubbing(); }
  void showAhead();

  std::shared_ptr<const RealTime> realTime_ = std::make_shared<SteadyTime>();
  RunClock clock_{realTime_};
  PauseState pause_{clock_};
  WindowTitle title_;
  std::optional<std::string> changedTitle_;
  Overlay overlay_;
  // A notice the game's side gave, shown at the page's next call with its clock.
  struct Notice {
    std::string text;
    Nanos lasting = kNoticeTime;
  };
  std::optional<Notice> waitingNotice_;
  PictureExchange exchange_{[] {}};
  PlayerKeys keys_{pause_};
  PadKeys pad_;
  Picture shown_;
  ShownColourMap shownColours_{};
  ShownColours screenColours_;
  std::vector<RowSpan> changedRows_;
  // A pixel's bytes in RGBA order, as the page's canvas takes them.
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> rgba_{};
  struct Sound {
    SquareWave wave;
    AudioTimeline timeline;
  };
  std::optional<Sound> sound_;
  // The run under way, and what it plays on.
  struct Run {
    Run(Fixes fixes, TimelineCounts counts) : log(fixes, counts), game(newGame(fixes)) {}
    std::optional<ScriptPlayer> player;
    KeyLog log;
    std::unique_ptr<WebGameHost> host;
    std::optional<RunAhead> ahead;  // made before the game started on the host
    std::unique_ptr<Game> game;
    std::optional<GameRun> steps;
    std::optional<Timeline> timeline;
    std::optional<LiveTimeline> live;
    std::optional<TimelineKeys> keys;
  };
  std::unique_ptr<Run> run_;
  WebGameHost* host_ = nullptr;  // of the run under way
  KeyLog* log_ = nullptr;
  const Game* game_ = nullptr;  // of the run under way
  std::string recording_;
  std::optional<std::string> scriptFault_;
  std::optional<KeyScriptFile> nextScript_;
  Fixes fixes_;
  int runAhead_ = 0;
  bool playingScript_ = false;
  bool restartWanted_ = true;  // the first advance starts the first run
};

}  // namespace crunchlet
