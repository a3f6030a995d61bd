// A game in the window's host with its live timeline, on a test's clock, driven as the window's
// loop drives it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "game/game_run.h"
#include "host/clock/pause_state.h"
#include "host/run/live_run.h"
#include "host/run/live_timeline.h"
#include "host/run/windowed_game_host.h"
#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "host/timeline/timeline.h"
#include "state/game.h"
#include "support/hosts/manual_time.h"
#include "support/runs/pictures_at_reads.h"

namespace crunchlet::test_support {

// The window's host on a clock that moves only as the rests move it, its game's timeline kept
// by a live timeline and recorded to `recordTo`, the game played from `replay` if one is given
// (its shots not taken); it stands before the game's first read.
class WindowTimelineGame {
 public:
  explicit WindowTimelineGame(const std::filesystem::path& recordTo,
                              std::optional<KeyScript> replay = std::nullopt);

  // The window shows the newest picture handed over, if any; true when there was one.
  bool present();
  // Passes of the window's loop to the game's next read: it rests as the game asks, goes on
  // with it if it may, asking it to hand the thread back before every read, and presents.
  void toNextRead();
  // Plays to read `until`, the key `keyFor` gives typed before each, the picture at each read
  // noted in `shown`.
  void playTo(long until, const std::function<Keystroke(long read)>& keyFor);
  // The read the game stands before, and the picture there.
  long read() { return host.machine().keyboardReads() + 1; }
  std::uint64_t picture() { return pictureOf(host.machine().screen()); }

  const std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  LiveRun run{[] {}, time};
  RunClock& clock = run.clock;
  WindowedGameHost host{run};
  PauseState pause{clock};
  std::unique_ptr<Game> state = std::make_unique<Game>();
  ScriptRecorder recorder;
  std::optional<ScriptPlayer> player;
  std::optional<GameRun> game;
  std::optional<Timeline> timeline;
  std::optional<LiveTimeline> live;
  PicturesAtReads shown;
  Picture taken;
};

}  // namespace crunchlet::test_support
