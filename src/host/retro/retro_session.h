// The game as a libretro core plays it: one run after another, a frame at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/game_run.h"
#include "host/retro/frame_sound.h"
#include "host/retro/retro_game_host.h"
#include "host/retro/retro_input.h"
#include "host/retro/run_log.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "host/video/shown_colours.h"
#include "state/game.h"

namespace crunchlet {

// What a frame gives the front end.
struct FrameOutput {
  // The screen as 32-bit colours (XRGB8888), a row of 320 after another.
  std::span<const std::uint32_t> picture;
  // The frame's sound, 16-bit stereo at kRetroSampleRate.
  std::span<const std::int16_t> samples;
};

// The game in a front end: the runs one after another (a run that ends starts the next, so the
// game never shuts the front end down), each a frame at a time on the core's own host, the
// keyboard's and the pad's keys, the picture and sound of each frame, and the run's state saved
// and put back. Content is optional: a key script given replays as `--script` replays it in the
// window, then hands over to the player's keys.
class RetroSession {
 public:
  // Errors go to `report`, one line each: the front end's log.
  RetroSession(std::function<void(const std::string&)> report, std::optional<KeyScript> content);

  // One front-end frame: the keyboard's events since the last, the pad as it reads now.
  FrameOutput playFrame(std::span<const KeyboardEvent> events, PadReading pad);
  // Ends the run under way and starts another, replaying the content again if there is some.
  void restart();
  // The fixes runs played from the player's keys take from now on; a replay takes its script's.
  void setFixes(Fixes fixes) { fixes_ = fixes; }

  // The bytes every state fits in.
  static std::size_t stateSize();
  // The state into `out` (stateSize() bytes or more): for this instance alone (the game's
  // snapshot, a copy of its memory) or, where it may leave it, in a form any instance of this
  // core on this kind of machine reads (the run's key log, caught up with when it is put back).
  bool saveState(std::span<std::byte> out, bool forThisInstance);
  // Back to where `state` stood; false, with the game left as it was, when it cannot be.
  bool loadState(std::span<const std::byte> state);

  // The key script of the run so far (the portable state's log).
  const std::string& keyScript() const { return logs_.back().log.script(); }
  // The frames the run under way has played.
  std::int64_t runFrames() const { return frame_; }
  // How many runs have started, the first one included.
  std::uint64_t runsStarted() const { return runSerial_; }
  const Machine& machine() { return host_.machine(); }

 private:
  struct KeptLog {
    std::uint64_t run;
    RunLog log;
  };
  struct Place;
  struct PortablePlace;

  void startRun(bool replayContent);
  void resetGame(Fixes fixes);
  void endRun();
  bool takesPlayerKeys() const;
  void take(const KeyChange& change, Nanos now);
  void typeRepeats(Nanos now);
  std::span<const std::uint32_t> picture();
  Place place() const;
  bool saveForThisInstance(std::span<std::byte> out);
  bool savePortable(std::span<std::byte> out);
  bool loadForThisInstance(std::span<const std::byte> state);
  bool loadPortable(std::span<const std::byte> state);
  bool catchUp(const PortablePlace& place, std::string script, std::vector<StallEnd> stalls);

  std::function<void(const std::string&)> report_;
  std::optional<KeyScript> content_;
  Fixes fixes_;
  RetroGameHost host_;
  std::unique_ptr<Game> game_ = std::make_unique<Game>();
  std::unique_ptr<MachineCopy> freshMachine_ = std::make_unique<MachineCopy>();
  std::unique_ptr<Snapshot> snapshot_ = std::make_unique<Snapshot>();
  std::optional<GameRun> run_;
  std::optional<ScriptPlayer> contentPlayer_;
  bool contentPlays_ = false;  // the run under way replays the content
  std::uint64_t runSerial_ = 0;
  std::deque<KeptLog> logs_;  // the run under way's last, and a few before it
  std::int64_t frame_ = 0;    // the next frame of the run under way
  RetroInput input_;
  ShownColours colours_;
  Picture picture_;
  FrameSound sound_;
};

}  // namespace crunchlet
