// What the window's keys for the game's timeline do, and what the window says of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/input/window_keys.h"
#include "host/run/live_timeline.h"
#include "machine/clock.h"

namespace crunchlet {

// The window's keys for the game's timeline (the rewind held, the quick save and load, and a
// replay's step, seeks and fast-forward) on its live timeline, with the saves in a folder, and
// the words the window tells the player in. The window's loop hands it the keys and, while it
// scrubs, every pass; the pause a step makes, and the keys let go as a scrub starts, are the
// loop's.
class TimelineKeys {
 public:
  // What to tell the player, and what standard error is to keep of it, if anything.
  struct Told {
    std::string notice;
    std::string logged;
    bool failed = false;  // the notice says what could not be done
  };

  TimelineKeys(LiveTimeline& timeline, std::filesystem::path saveFolder)
      : timeline_(timeline), saveFolder_(std::move(saveFolder)) {}

  // What the host's loop does before press(action) with the game paused or not: the keys held
  // let go where a scrub moves the game (they must not repeat into it once it plays on), and
  // the game paused where a step in a replay stands still after it.
  struct Before {
    bool letKeysGo = false;
    bool pause = false;
  };
  Before before(WindowAction action, bool paused) const;
  // The key for `action` pressed at wall time `now`.
  std::optional<Told> press(WindowAction action, Nanos now);
  // The key held for `action` let go (the rewind's).
  std::optional<Told> letGo(WindowAction action);
  // At each pass of the loop while scrubbing, at wall time `now`: what the scrub is doing, and
  // where a replay stands, or where it ended.
  Told scrubOn(Nanos now);
  bool scrubbing() const { return timeline_.scrubPace() != 0; }
  // The scrub ends where it stands (a key of the window's own let go where it was not heard).
  void stopScrub() { timeline_.stopScrub(); }

  // Where a replay stands, for the title: "read 120 of 8433"; empty in a game played.
  std::string place() const;

 private:
  Told saveGame();
  Told loadNewestSave();
  Told fastForward(Nanos now);
  // What a scrub is doing, in words.
  std::string scrubNotice() const;
  // The notice after a move: where the replay stands, or what the game does.
  Told moved(bool landed, const char* otherwise) const;

  LiveTimeline& timeline_;
  std::filesystem::path saveFolder_;
};

}  // namespace crunchlet
